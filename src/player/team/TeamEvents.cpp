/*
 * Builds the event on first call, so load-time listeners find it.
 */
#include "player/team/TeamEvents.h"

TeamEvents::TeamDown& TeamEvents::OnTeamDown() {
    static TeamDown event;
    return event;
}
