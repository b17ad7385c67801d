/*
 * Lets a road step run inside a test by driving the host frame by frame in place of a real wait.
 * Notes pile up in call order, while failure holds just the latest message. The host is held by
 * reference and must outlive this object.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "RoadSteps.h"
#include "engine/testing/Host.h"

// Steps the fixture's host, at most a few seconds a wait, and keeps the notes and the failure.
class FixtureSteps : public RoadSteps {
  public:
    explicit FixtureSteps(engine::testing::Host& host) : engineHost(host) {}

    bool stepUntil(const std::function<bool()>& done, const std::string& timeoutMessage,
                   const std::function<void()>& eachFrame = nullptr) override {
        // The condition is tested before the limit, so one that already holds costs no frame, and
        // one that turns true on the 600th step still passes.
        for (int frame = 0; !done(); ++frame) {
            if (frame == kFrameLimit) {
                return fail(timeoutMessage);
            }
            if (eachFrame) {
                eachFrame();
            }
            engineHost.step(1);
        }
        return true;
    }
    void note(const std::string& text) override { notes.push_back(text); }
    bool fail(const std::string& message) override {
        failure = message;
        // Returning false lets a caller report and leave in one statement, as stepUntil does.
        return false;
    }
    engine::testing::Host& host() override { return engineHost; }

    std::vector<std::string> notes;
    std::string failure;

  private:
    static constexpr int kFrameLimit = 600;
    engine::testing::Host& engineHost;
};
