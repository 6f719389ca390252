#include "stage/Stage.h"

engine::NewestInstance<Stage> Stage::instance;

void Stage::Awake() {
    instance.Claim(this);
}
