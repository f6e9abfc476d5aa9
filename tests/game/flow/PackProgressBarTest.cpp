/*
 * Runs PackProgressBar::ViewFor through a table of loading states and checks whether the bar
 * shows, how full it is and which message key it carries.
 */
#include "game/flow/PackProgressBar.h"

#include <gtest/gtest.h>

namespace Trovask::Vorn {
namespace {

TEST(PackProgressBarTest, ShowsTheDownloadAndSaysWhenItIsRetriedOrFailed)
{
    struct Case {
        const char* what;
        bool changing;
        bool waiting;
        // Bytes received and bytes announced. The fraction is their quotient capped at 1: 250 of
        // 1000 gives 0.25, 1200 of 1000 gives 1.0, and an announced size of 0 gives 0.
        std::pair<size_t, size_t> bytes;
        bool retrying;
        bool failed;
        float sinceFailure;
        bool shown;
        float fraction;
        const char* key;
    };
    // A running download hides an earlier failure. Outside a scene change a download stays hidden,
    // but a failure still shows. The last row sits exactly on FailureShownSeconds, where the
    // message is already gone.
    const Case cases[] = {
        {"nothing to wait for", true, false, {0, 0}, false, false, 0, false, 0, ""},
        {"a pack taken from the cache (nothing downloads)", true, true, {0, 0}, false, false, 0, false, 0, ""},
        {"a download under way", true, true, {250, 1000}, false, false, 0, true, 0.25f, ""},
        {"more bytes than announced", true, true, {1200, 1000}, false, false, 0, true, 1.0f, ""},
        {"a download tried again", true, true, {10, 1000}, true, false, 0, true, 0.01f, "Loading_PackRetry"},
        {"a new download after a failure", true, true, {500, 1000}, false, true, 1, true, 0.5f, ""},
        {"a pack that could not be had", true, false, {0, 0}, false, true, 1, true, 0, "Loading_PackFailed"},
        {"a download in the background (no scene change)", false, true, {250, 1000}, true, false, 0, false, 0, ""},
        {"a failure in the background", false, false, {0, 0}, false, true, 1, true, 0, "Loading_PackFailed"},
        {"the failure, some seconds on", true, false, {0, 0}, false, true, PackProgressBar::FailureShownSeconds, false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto view = PackProgressBar::ViewFor(c.changing, c.waiting, c.bytes, c.retrying, c.failed, c.sinceFailure);
        EXPECT_EQ(view.shown, c.shown) << c.what;
        EXPECT_FLOAT_EQ(view.fraction, c.fraction) << c.what;
        EXPECT_EQ(view.messageKey, c.key) << c.what;
    }
}

} // namespace
} // namespace Trovask::Vorn
