/*
 * Turns a status into three on/off switches, so the previous colour goes off without being
 * tracked; unset nodes are skipped.
 */
#include "stage/StageProgressNode.h"

#include "engine/core/GameObject.h"

void StageProgressNode::SetStatus(ProgressNodeStatus newStatus) {
    status_ = newStatus;
    if (yellowNode) yellowNode->SetActive(newStatus == YELLOW);
    if (greenNode) greenNode->SetActive(newStatus == GREEN);
    if (redNode) redNode->SetActive(newStatus == RED);
}
