#include "stage/Stage.h"

engine::Ref<Stage> Stage::instance;

void Stage::Awake() {
    instance = this;
}
