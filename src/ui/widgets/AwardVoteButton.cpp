/*
 * Passes the button's vote URL to the platform on click.
 */
#include "ui/widgets/AwardVoteButton.h"

#include "platform/Platform.h"

void AwardVoteButton::OnClick() {
    platform::Platform::Device().OpenURL(voteUrl);
}
