/*
 * Checks which Java calls the game's statistics and platform wrappers send through the bridge,
 * without a real Java side. The fixture installs a fake class whose handler turns a call into one
 * line of text and stores it in received, and the tests compare those lines. The bridge also keeps
 * its own call log, which is read where raw arguments matter or where no fake class is installed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"
#include "game/app/InfoStatistics.h"
#include "game/app/SdkTool.h"
#include "game/app/YiJie.h"

namespace {

// What the Java side received: method, signature and arguments, as one line each.
std::string describe(const engine::JavaCall& call) {
    // An argument is either an int or a string, and both are printed in brackets. A call with a
    // name and an event code reads "startEvent (Ljava/lang/String;I)V [stage_3] [0]".
    std::string text = call.methodName + " " + call.signature;
    for (const engine::JavaArgument& argument : call.arguments) {
        text += " [" +
                (std::holds_alternative<int>(argument) ? std::to_string(std::get<int>(argument))
                                                       : std::get<std::string>(argument)) +
                "]";
    }
    return text;
}

class JavaCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures this and writes to received, so it is usable only while the fixture
        // object exists.
        engine::JavaBridge::installFakeClass(SdkTool::kClassName,
                                             [this](const engine::JavaCall& call) {
                                                 received.push_back(describe(call));
                                                 return true;
                                             });
    }

    std::vector<std::string> received;
};

// One row of the table: label becomes part of the test name, call runs the wrapper, and expected
// is the single line it must produce.
struct CallCase {
    const char* label;
    std::function<void()> call;
    const char* expected;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, giving the
// expected line instead of raw bytes.
void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.expected;
}

class JavaCallTableTest : public JavaCallsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(JavaCallTableTest, SendsOneCallWithItsSignature) {
    GetParam().call();
    // Comparing the whole vector fails on a missing call and on an extra one, not just on wrong
    // text.
    EXPECT_EQ(received, (std::vector<std::string>{GetParam().expected}));
}

// The number sent with startEvent tells the outcomes apart: 0 for begin, 1 for completed, 2 for
// failed. The failure reason is not sent, a null stage name arrives as an empty string, and the
// banner's int travels as text.
INSTANTIATE_TEST_SUITE_P(
    Operations, JavaCallTableTest,
    ::testing::Values(
        CallCase{"begin", [] { InfoStatistics::gamePassBegin("stage_3"); },
                 "startEvent (Ljava/lang/String;I)V [stage_3] [0]"},
        CallCase{"completed", [] { InfoStatistics::gamePassCompleted("stage_wujin"); },
                 "startEvent (Ljava/lang/String;I)V [stage_wujin] [1]"},
        CallCase{"failed", [] { InfoStatistics::gamePassFail("stage_12", "Plane is Die"); },
                 "startEvent (Ljava/lang/String;I)V [stage_12] [2]"},
        CallCase{"no name", [] { InfoStatistics::gamePassBegin(nullptr); },
                 "startEvent (Ljava/lang/String;I)V [] [0]"},
        CallCase{"ad", [] { YiJie::ShowAD(); }, "showAD ()V"},
        CallCase{"banner on", [] { YiJie::ShowBanner(1); }, "showBanner (Ljava/lang/String;)V [1]"},
        CallCase{"banner off", [] { YiJie::ShowBanner(0); },
                 "showBanner (Ljava/lang/String;)V [0]"},
        CallCase{"exit", [] { YiJie::exit(); }, "exit ()V"}),
    [](const ::testing::TestParamInfo<CallCase>& info) {
        // GoogleTest allows only letters, digits and underscores in test names, so "banner on"
        // becomes "banner_on".
        std::string name = info.param.label;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

TEST_F(JavaCallsTest, BannerWindowSendsExactlyOneOnAndOneOff) {
    YiJie::ShowBanner(1);
    YiJie::ShowBanner(0);
    EXPECT_EQ(received, (std::vector<std::string>{"showBanner (Ljava/lang/String;)V [1]",
                                                  "showBanner (Ljava/lang/String;)V [0]"}));
}

TEST_F(JavaCallsTest, NamesReachJavaAsData) {
    // Mixes format specifiers, a quote, shell syntax and a multi-byte UTF-8 character, so any
    // formatting, escaping or re-encoding on the way would change the text.
    const std::string name = "stage_%s%n\"; exit $(rm -rf /)\xE4\xB8\xAD";
    InfoStatistics::gamePassBegin(name.c_str());
    ASSERT_EQ(engine::JavaBridge::getCallLog().size(), 1u);
    // Reads the argument from the bridge's log rather than from the described line, so the
    // comparison covers the name alone, byte for byte.
    const engine::JavaCall& call = engine::JavaBridge::getCallLog().front();
    ASSERT_EQ(call.arguments.size(), 2u);
    EXPECT_EQ(std::get<std::string>(call.arguments[0]), name);
}

TEST_F(JavaCallsTest, HooksSendNothing) {
    InfoStatistics::onChargeRequest("order", "pack", 6.0, 0.0);
    InfoStatistics::OnChargeSuccess("order");
    InfoStatistics::getOrderId();
    InfoStatistics::setLevel(12);
    InfoStatistics::GameReward(1.0, "why");
    onPurchase("item", 1, 2.0);
    onUse("item", 1);
    EXPECT_TRUE(received.empty());
    // The log is checked as well as the fake class, because it also records calls that no
    // installed class receives.
    EXPECT_TRUE(engine::JavaBridge::getCallLog().empty());
    EXPECT_EQ(YiJie::GetYiJieUserId(), 0);
}

// Uses no fixture, so no fake class is installed here. The six calls must still return and be
// logged, with found set to false. The count relies on the log being empty when the test starts.
TEST(JavaCallsWithoutJavaTest, EveryCallIsLoggedAndReturnsQuietly) {
    InfoStatistics::gamePassBegin("stage_1");
    InfoStatistics::gamePassCompleted("stage_1");
    InfoStatistics::gamePassFail("stage_1", "Normal Exit");
    YiJie::ShowAD();
    YiJie::ShowBanner(1);
    YiJie::exit();
    const std::vector<engine::JavaCall>& log = engine::JavaBridge::getCallLog();
    ASSERT_EQ(log.size(), 6u);
    for (const engine::JavaCall& call : log) {
        EXPECT_EQ(call.className, SdkTool::kClassName);
        EXPECT_FALSE(call.found) << call.methodName;
    }
}

TEST(YiJieTest, IsOneNodeForTheWholeRun) {
    YiJie* bridge = YiJie::getInstance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(YiJie::getInstance(), bridge);
}

}  // namespace
