#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JavaArgument = std::variant<std::string, int>;

// One static Java call as the bridge received it: never formatted into anything that runs.
struct JavaCall {
    std::string className;
    std::string methodName;
    std::string signature;  // derived from the arguments, e.g. "(Ljava/lang/String;I)V"
    std::vector<JavaArgument> arguments;
    bool found = false;
};

// Calls static void Java methods. There is no Java side on desktop, so every lookup fails quietly
// unless a test has installed a fake class under the class name. Every call is logged.
class JavaBridge {
  public:
    // Answers whether the class has the method; a fake class decides from the whole call.
    using FakeClass = std::function<bool(const JavaCall& call)>;

    // Arguments may be strings or ints; returns whether the method was found (and so called).
    template <typename... Arguments>
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const Arguments&... arguments) {
        return call(className, methodName, {toArgument(arguments)...});
    }

    // An empty function removes the fake class.
    static void installFakeClass(const std::string& className, FakeClass fakeClass);
    static void removeFakeClass(const std::string& className);

    static const std::vector<JavaCall>& getCallLog();
    static void clearCallLog();

    static void reset();

  private:
    static bool call(const std::string& className, const std::string& methodName,
                     std::vector<JavaArgument> arguments);

    static JavaArgument toArgument(const std::string& value) { return value; }
    static JavaArgument toArgument(const char* value) {
        return std::string(value != nullptr ? value : "");
    }
    static JavaArgument toArgument(int value) { return value; }
    // A Java boolean has its own signature letter; refuse it rather than send it as an int.
    static JavaArgument toArgument(bool value) = delete;
};

}  // namespace engine
