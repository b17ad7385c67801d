/*
 * Static calls to Java classes are made without a Java machine, and the tests check what the
 * bridge records and what it returns. A fake class is a function that receives the call as data,
 * and its result decides whether the method counts as found. Fakes and log are shared by the whole
 * process, so the exact log sizes expected here depend on starting from an empty log.
 */
#include "engine/services/JavaBridge.h"

#include "engine/base/ResetRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::JavaArgument;
using engine::JavaBridge;
using engine::JavaCall;

namespace {

// Packages are separated by slashes, as JNI expects, and not by dots.
const char* const kSdkTool = "org/game/SdkTool";

TEST(JavaBridgeTest, WithoutAClassEveryCallFailsQuietlyButIsLogged) {
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kSdkTool, "showAD"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kSdkTool, "startEvent", "stage_3", 1));

    const std::vector<JavaCall>& log = JavaBridge::getCallLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].methodName, "showAD");
    // The signature is built from the C++ argument types: none gives "()V", and text followed by
    // an int gives "(Ljava/lang/String;I)V".
    EXPECT_EQ(log[0].signature, "()V");
    EXPECT_FALSE(log[0].found);
    EXPECT_EQ(log[1].className, kSdkTool);
    EXPECT_EQ(log[1].signature, "(Ljava/lang/String;I)V");
    EXPECT_EQ(log[1].arguments, (std::vector<JavaArgument>{std::string("stage_3"), 1}));
}

TEST(JavaBridgeTest, AFakeClassReceivesTheCallAsData) {
    std::vector<JavaCall> received;
    JavaBridge::installFakeClass(kSdkTool, [&received](const JavaCall& call) {
        received.push_back(call);
        return call.methodName == "showBanner";
    });

    // Text that would mean something to a shell or a format string stays plain data.
    const std::string hostile = "1; rm -rf / %s%n $(id)";
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod(kSdkTool, "showBanner", hostile));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kSdkTool, "noSuchMethod"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("org/game/Other", "showBanner", "1"));

    // Three calls were made but the fake saw two, since the last one names another class. The log
    // still holds all three.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(std::get<std::string>(received[0].arguments.at(0)), hostile);
    const std::vector<JavaCall>& log = JavaBridge::getCallLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].found);
    EXPECT_FALSE(log[1].found);
    EXPECT_FALSE(log[2].found);
}

// The handler removes its own registration while it is running, so the bridge must keep the
// function alive until the call returns. The first call still reports true, and the second finds
// no class.
TEST(JavaBridgeTest, AFakeClassMayRemoveItselfWhileItRuns) {
    int calls = 0;
    JavaBridge::installFakeClass(kSdkTool, [&calls](const JavaCall&) {
        ++calls;
        JavaBridge::removeFakeClass(kSdkTool);
        return true;
    });
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod(kSdkTool, "exit"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kSdkTool, "exit"));
    EXPECT_EQ(calls, 1);
}

TEST(JavaBridgeTest, AnEmptyFakeRemovesTheClass) {
    JavaBridge::installFakeClass(kSdkTool, [](const JavaCall&) { return true; });
    // Installing an empty function over an existing fake removes it, and it is not stored as
    // something to call.
    JavaBridge::installFakeClass(kSdkTool, nullptr);
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kSdkTool, "exit"));
}

TEST(JavaBridgeTest, ResetsClearFakesAndTheLog) {
    // The second round shows that the reset still works after it has been used once.
    for (int round = 0; round < 2; ++round) {
        JavaBridge::installFakeClass(kSdkTool, [](const JavaCall&) { return true; });
        JavaBridge::callStaticVoidMethod(kSdkTool, "exit");
        engine::ResetRegistry::resetAll();
        EXPECT_TRUE(JavaBridge::getCallLog().empty()) << "round " << round;
        EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kSdkTool, "exit")) << "round " << round;
    }
    // The failed call at the end of the last round was logged too, so there is an entry to clear.
    JavaBridge::clearCallLog();
    EXPECT_TRUE(JavaBridge::getCallLog().empty());
}

}  // namespace
