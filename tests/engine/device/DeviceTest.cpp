/*
 * Drives the static Device interface through its environment lookup, explicit setters, four
 * parameterless events and test reset. Because that state belongs to the process and not to an
 * object, the fixture resets it before and after a test and puts the locale variables back. The
 * tests set the environment first, reset Device, and then read the result, so that a value set
 * earlier cannot answer for the new one. The event and default-value tests also use a reset
 * halfway through, as the operation being checked.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Statics.h"

namespace Trovask::Engine {
namespace {

// The order is the lookup priority, highest first. The saved values and the columns of the
// language table are matched to these names by index, so a reordering here has to be repeated
// there.
constexpr const char* LanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Keeps the locale variables as they were around each test.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable is stored as nullopt, which keeps it distinct from one set to an empty
        // string.
        for (const char* name : LanguageVariables) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        Device::ResetForTests();
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            // A variable that was unset before the test is removed again, not set to empty. The
            // final 1 lets setenv overwrite what the test left behind.
            saved[i] ? ::setenv(LanguageVariables[i], saved[i]->c_str(), 1) : ::unsetenv(LanguageVariables[i]);
        }
        Device::ResetForTests();
    }
    std::vector<std::optional<std::string>> saved;
};

TEST_F(DeviceTest, LanguageComesFromEnvironmentInPriorityOrder) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // A null column means unset. An empty value, "C" and "POSIX" name no language, so the lookup
    // moves on: with LC_ALL "C" and LC_MESSAGES "pt_BR" the answer is "pt", even though LANG says
    // "de". Of a list such as "it:en" the first entry wins, and "FIL_PH" shows that three-letter
    // codes are kept and lowercased.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, "fr_FR", nullptr, "de_DE", "fr"},
        {"it:en", "fr_FR", nullptr, "de_DE", "it"},
        {"", nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, "C", "pt_BR", "de", "pt"},
        {nullptr, nullptr, nullptr, "FIL_PH", "fil"},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (size_t i = 0; i < 4; ++i) {
            values[i] ? ::setenv(LanguageVariables[i], values[i], 1) : ::unsetenv(LanguageVariables[i]);
        }
        Device::ResetForTests();
        EXPECT_EQ(Device::SystemLanguage(), c.expected) << c.expected;
    }
}

TEST_F(DeviceTest, SetLanguageNormalisesAndRejectsNonCodes) {
    ::setenv("LANGUAGE", "de", 1);
    Device::SetSystemLanguage("pt-BR");
    EXPECT_EQ(Device::SystemLanguage(), "pt");
    Device::SetSystemLanguage("FR");
    EXPECT_EQ(Device::SystemLanguage(), "fr");
    // These fail for being empty, too short, too long, containing a digit, or having nothing
    // before the dash. The check after the loop shows that a rejected value leaves "fr" in place.
    for (const char* bad : {"", "e", "english", "1e", "-de"}) {
        EXPECT_THROW(Device::SetSystemLanguage(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(Device::SystemLanguage(), "fr");
    // The reset drops the explicit choice, so the environment's "de" shows through again. It
    // differs from the "en" fallback, which proves that the variable was read.
    Device::ResetForTests();
    EXPECT_EQ(Device::SystemLanguage(), "de");
}

TEST_F(DeviceTest, EachNotifyRaisesOnlyItsEvent) {
    struct Notice {
        Event<>& (*event)();
        void (*notify)();
    };
    const Notice notices[] = {
        {&Device::Paused, &Device::NotifyPause},
        {&Device::Resumed, &Device::NotifyResume},
        {&Device::Quitting, &Device::NotifyQuit},
        {&Device::MemoryWarning, &Device::NotifyMemoryWarning},
    };
    // The handlers hold references to this local array while the events outlive the test, so they
    // must be gone before another test notifies. The reset in TearDown guarantees that.
    int counts[4] = {};
    Subscription subscriptions[4];
    for (int i = 0; i < 4; ++i) {
        subscriptions[i] = notices[i].event().Add([&counts, i] { ++counts[i]; });
    }
    for (int i = 0; i < 4; ++i) {
        notices[i].notify();
        for (int j = 0; j < 4; ++j) {
            // After notice i the counters 0 to i stand at 1 and the rest at 0. After notice 1, for
            // example, they read 1, 1, 0, 0, so both a missed event and a stray one are caught.
            EXPECT_EQ(counts[j], j <= i ? 1 : 0) << "after notice " << i << ", event " << j;
        }
    }
    notices[0].event().Remove(subscriptions[0]);
    Device::NotifyPause();
    EXPECT_EQ(counts[0], 1);

    // Handlers go with a test reset and with the engine-wide reset of statics.
    Device::ResetForTests();
    Device::NotifyResume();
    EXPECT_EQ(counts[1], 1);
    // The earlier reset removed the first handler, so a new one is added. The counter is already 1
    // from the loop and would reach 2 if this handler survived ResetAll.
    Device::MemoryWarning().Add([&counts] { ++counts[3]; });
    Statics::ResetAll();
    Device::NotifyMemoryWarning();
    EXPECT_EQ(counts[3], 1);
}

TEST_F(DeviceTest, QuitPlatformAndBuildKindResetToDefaults) {
    const PlatformKind compiledPlatform = Device::Platform();
    const bool compiledDevelopment = Device::IsDevelopmentBuild();
    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::SetPlatform(PlatformKind::Headless);
    EXPECT_EQ(Device::Platform(), PlatformKind::Headless);
    // Negating the compiled value guarantees a real change in either kind of build, so the later
    // comparison cannot pass by accident.
    Device::SetDevelopmentBuild(!compiledDevelopment);
    EXPECT_EQ(Device::IsDevelopmentBuild(), !compiledDevelopment);

    Device::ResetForTests();
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Device::Platform(), compiledPlatform);
    EXPECT_EQ(Device::IsDevelopmentBuild(), compiledDevelopment);
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(compiledPlatform, PlatformKind::Web);
#else
    EXPECT_EQ(compiledPlatform, PlatformKind::Desktop);
#endif
}

} // namespace
} // namespace Trovask::Engine
