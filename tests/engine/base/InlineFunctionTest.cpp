/*
 * Checks the ownership rules of InlineFunction by counting the owners of a shared_ptr held inside
 * the callable, and checks which sources make an empty function. The same lifetime check runs for
 * a small callable, a large one and a std::function.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/base/InlineFunction.h"

namespace {

using Callback = engine::InlineFunction<int(int)>;

// Small callables live inside, large ones on the heap; either way copies call the same thing and
// every copy lets go of what it holds.
template <std::size_t Padding>
struct Adder {
    std::shared_ptr<int> held;
    std::array<char, Padding> padding{};
    int operator()(int x) const { return x + *held; }
};

template <typename Callable>
void checkLifetime(const Callable& callable, const std::shared_ptr<int>& held) {
    {
        Callback first(callable);
        Callback second(first);
        Callback third;
        third = second;
        Callback moved(std::move(third));
        EXPECT_EQ(first(1), 3);
        EXPECT_EQ(second(2), 4);
        EXPECT_EQ(moved(3), 5);
        EXPECT_FALSE(third);
        // The owners are the test's pointer, the callable passed in, and first, second and moved;
        // the moved-from third holds nothing.
        EXPECT_EQ(held.use_count(), 5);
    }
    EXPECT_EQ(held.use_count(), 2);
}

TEST(InlineFunctionTest, SmallAndLargeCallablesCopyAndLetGo) {
    auto held = std::make_shared<int>(2);
    checkLifetime(Adder<8>{held}, held);
    checkLifetime(Adder<200>{held}, held);
    checkLifetime(std::function<int(int)>(Adder<8>{held}), held);
}

TEST(InlineFunctionTest, NullAndEmptyStdFunctionAreEmpty) {
    EXPECT_FALSE(Callback(nullptr));
    // An empty std::function is an object, yet wrapping it must still give an empty Callback
    // rather than one that fails when called.
    EXPECT_FALSE(Callback(std::function<int(int)>()));
    int (*none)(int) = nullptr;
    EXPECT_FALSE(Callback(none));
    EXPECT_TRUE(Callback([](int x) { return x; }));
}

}  // namespace
