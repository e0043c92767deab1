// The configured values: nothing configured unless given (no placeholder link or id), the
// environment and the flags over that, a flag's variable left aside whatever it holds, and
// every bad value refused with one message that names where it came from, the setting keeping
// its earlier value.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/WebLink.h"
#include "shell/AppSettings.h"

namespace {

AppSettings::Lookup From(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(AppSettings, NothingIsConfiguredUnlessGiven) {
    const AppSettings defaults;
    EXPECT_EQ(defaults.rateUrl, "") << "no placeholder rating link";
    EXPECT_EQ(defaults.otherGameUrl, "") << "no placeholder link to another game";
    EXPECT_EQ(defaults.pushAppId, "") << "no placeholder push application id";
    const std::string help = AppSettings::Usage();
    for (const char* how : {"--rate-url", "TARNEEB_RATE_URL", "--other-game-url", "TARNEEB_OTHER_GAME_URL",
                            "--push-app-id", "TARNEEB_PUSH_APP_ID", "shows a link's button only when"})
        EXPECT_NE(help.find(how), std::string::npos) << "--help does not say " << how;
}

TEST(AppSettings, AVariableWhoseFlagIsGivenIsLeftAside) {
    struct Row {
        std::map<std::string, std::string> environment;
        std::vector<std::string> givenFlags;
        std::string rate, appId, error;  ///< the settings taken; a part of the message, or empty
    };
    const Row rows[] = {
        {{{"TARNEEB_RATE_URL", "ssh://bad"}}, {"--rate-url"}, "", "", ""},
        {{{"TARNEEB_RATE_URL", "https://env.example/r"}}, {"--rate-url"}, "", "", ""},
        {{{"TARNEEB_RATE_URL", "ssh://bad"}}, {"--other-game-url"}, "", "", "TARNEEB_RATE_URL"},
        {{{"TARNEEB_RATE_URL", "https://env.example/r"}, {"TARNEEB_PUSH_APP_ID", "bad id"}},
         {"--push-app-id"},
         "https://env.example/r",
         "",
         ""},
        {{{"TARNEEB_PUSH_APP_ID", "bad id"}}, {"--rate-url"}, "", "", "TARNEEB_PUSH_APP_ID"},
    };
    for (const Row& row : rows) {
        AppSettings s;
        const std::string error = s.ApplyEnvironment(From(row.environment), row.givenFlags);
        if (row.error.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
        EXPECT_EQ(s.rateUrl, row.rate);
        EXPECT_EQ(s.pushAppId, row.appId);
    }
}

TEST(AppSettings, TheEnvironmentOverridesTheDefaults) {
    struct Row {
        std::map<std::string, std::string> environment;
        std::string rate, other, appId;
    };
    const AppSettings d;
    const Row rows[] = {
        {{}, d.rateUrl, d.otherGameUrl, d.pushAppId},
        {{{"TARNEEB_RATE_URL", "https://example.org/r"}}, "https://example.org/r", d.otherGameUrl, d.pushAppId},
        {{{"TARNEEB_OTHER_GAME_URL", "http://example.net:8080/g?x=1"}},
         d.rateUrl,
         "http://example.net:8080/g?x=1",
         d.pushAppId},
        {{{"TARNEEB_PUSH_APP_ID", "b2f7f966-d8cc-11e4-bed1-df8f05be55ba"}},
         d.rateUrl,
         d.otherGameUrl,
         "b2f7f966-d8cc-11e4-bed1-df8f05be55ba"},
        {{{"TARNEEB_RATE_URL", ""}, {"TARNEEB_PUSH_APP_ID", ""}},
         d.rateUrl,
         d.otherGameUrl,
         d.pushAppId},  // empty: unset
        {{{"TARNEEB_RATE_URL", "https://a.example/1"},
          {"TARNEEB_OTHER_GAME_URL", "https://b.example/2"},
          {"TARNEEB_PUSH_APP_ID", "app.id_2"}},
         "https://a.example/1",
         "https://b.example/2",
         "app.id_2"},
    };
    for (const Row& row : rows) {
        AppSettings s;
        EXPECT_EQ(s.ApplyEnvironment(From(row.environment)), "");
        EXPECT_EQ(s.rateUrl, row.rate);
        EXPECT_EQ(s.otherGameUrl, row.other);
        EXPECT_EQ(s.pushAppId, row.appId);
    }
}

TEST(AppSettings, ABadValueIsRefusedWithOneMessageNamingItsSource) {
    struct Row {
        const char* source;  ///< a variable or a flag
        std::string value;
        const char* shown;  ///< how the value appears in the message
    };
    std::string cutInsideALetter = "x";  // then letters of two bytes: the cut at 120 bytes falls inside one
    for (int i = 0; i < 100; ++i) cutInsideALetter += "\xd8\xb7";
    const Row rows[] = {
        {"TARNEEB_RATE_URL", "javascript:alert(1)", "\"javascript:alert(1)\""},
        {"TARNEEB_RATE_URL", "https://example.com/a b", "\"https://example.com/a b\""},
        {"TARNEEB_OTHER_GAME_URL", "file:///etc/passwd", "\"file:///etc/passwd\""},
        {"TARNEEB_OTHER_GAME_URL", "https://example.com/\nforged line", "\"https://example.com/\\x0Aforged line\""},
        {"TARNEEB_PUSH_APP_ID", "id with spaces", "\"id with spaces\""},
        {"TARNEEB_PUSH_APP_ID", std::string(65, 'a'), "\"aaaa"},
        {"--rate-url", "ftp://example.com/x", "\"ftp://example.com/x\""},
        {"--rate-url", "", "\"\""},
        {"--other-game-url", "https://", "\"https://\""},
        {"--push-app-id", "", "\"\""},
        {"--push-app-id", "id;rm", "\"id;rm\""},
        {"TARNEEB_RATE_URL", "https://example.com/\xc2\x9b[2J", "\"https://example.com/\\xC2\\x9B[2J\""},  // C1 CSI
        {"TARNEEB_PUSH_APP_ID", cutInsideALetter, "\xd8\xb7...\""},  // cut, and not in the middle of a letter
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.source) + " = " + row.value);
        AppSettings s;
        const AppSettings before = s;
        const std::string source = row.source;
        const std::string message = source.rfind("--", 0) == 0 ? s.ApplyFlag(source, row.value)
                                                               : s.ApplyEnvironment(From({{source, row.value}}));
        ASSERT_FALSE(message.empty());
        EXPECT_NE(message.find(source), std::string::npos) << message;
        EXPECT_NE(message.find(row.shown), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
        EXPECT_EQ(s.rateUrl, before.rateUrl);
        EXPECT_EQ(s.otherGameUrl, before.otherGameUrl);
        EXPECT_EQ(s.pushAppId, before.pushAppId);
    }
}

TEST(AppSettings, TheFlagsAreKnownByName) {
    for (const char* flag : {"--rate-url", "--other-game-url", "--push-app-id"}) EXPECT_TRUE(AppSettings::IsFlag(flag));
    for (const char* flag : {"--rate", "rate-url", "--headless", ""}) EXPECT_FALSE(AppSettings::IsFlag(flag));
}

}  // namespace
