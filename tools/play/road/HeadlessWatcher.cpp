/*
 * Builds the log of a headless run by comparing the game with what was last seen and adding a line
 * for each difference, stamped with the frame. Two kinds of source feed it: listeners that the
 * engine and the game call as things happen, and looks that observe takes at the running game.
 * File writes are only collected when heard and become lines at the next observe, while skipped
 * rewards are logged at once. The road calls baseline before launch, so that files already on disk
 * are not news, then observe after each step, and finish at the end to write out the repeats still
 * being counted.
 */
#include "HeadlessWatcher.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "BattleView.h"
#include "engine/core/Director.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/MissingAssets.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/menu/RewardSkips.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace {

// Read directly: a relative save folder is relative to the working folder, not to the content.
std::string readWhole(const std::filesystem::path& path) {
    std::string bytes;
    engine::DurableFile::readWhole(path.string(), bytes);
    return bytes;
}

// The value as JSON, so a string keeps its quotes: the number 1 and the text "1" compare as
// different and look different in the log.
std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A scene by its own class, or by the class of its first child for a plain scene.
std::string sceneName(const engine::Node* scene) {
    std::string name = engine::testing::Host::typeNameOf(scene);
    if (name == "Scene" && !scene->getChildren().empty()) {
        name = engine::testing::Host::typeNameOf(scene->getChildren().front());
    }
    return name;
}

// Written like a call in code, with strings in quotes and numbers bare, for example
// Shop.open("gold", 3). An argument is either a string or an int; std::get would throw on anything
// else.
std::string describeCall(const engine::JavaCall& call) {
    std::string text = call.className + "." + call.methodName + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i != 0) {
            text += ", ";
        }
        if (const auto* word = std::get_if<std::string>(&call.arguments[i])) {
            text += "\"" + *word + "\"";
        } else {
            text += std::to_string(std::get<int>(call.arguments[i]));
        }
    }
    return text + (call.found ? ")" : ") [no Java side]");
}

}  // namespace

// Both listeners capture this, so the watcher must stay where it was built until its destructor
// takes them off.
HeadlessWatcher::HeadlessWatcher(std::string savePath, LineSink sink)
    : savePath(std::move(savePath)), sink(std::move(sink)) {
    engine::DurableFile::setWriteListener(
        [this](const std::string& path, const std::string& bytes, const char* failure) {
            hear(path, bytes, failure);
        });
    RewardSkips::setListener([this](int id, int type, int count) {
        add("reward skipped: id " + std::to_string(id) + ", type " + std::to_string(type) +
            ", count " + std::to_string(count));
    });
}

// Without this a save written after the watcher is gone would call into a destroyed object.
HeadlessWatcher::~HeadlessWatcher() {
    RewardSkips::setListener(nullptr);
    engine::DurableFile::setWriteListener(nullptr);
}

// Takes the files at the top of the save folder as already known. Settings are read quietly, key
// by key, and other files are kept as bytes for observeWrites to compare with. A folder that
// cannot be opened leaves the baseline empty, since the error code keeps the iterator from
// throwing.
void HeadlessWatcher::baseline() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(savePath, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        std::string bytes = readWhole(entry.path());
        if (name == engine::SettingsStore::kFileName) {
            readSettings(bytes, true);
        } else {
            saveFiles[name] = std::move(bytes);
        }
    }
}

// Counts at once but leaves the lines to observeWrites. The road drains the save store after its
// last observe, and counting here lets those saves reach the summary.
void HeadlessWatcher::hear(const std::string& path, const std::string& bytes, const char* failure) {
    // With the save folder /run/save, /run/save/a.json becomes a.json, the form baseline uses for
    // its names. A path outside would start with ".." and keeps its full form instead, as does one
    // that cannot be made relative.
    const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(savePath);
    const std::string name =
        relative.empty() || *relative.begin() == ".." ? path : relative.string();
    if (failure == nullptr) {
        ++savesWritten;
        // A later write of the same file before the next observe replaces this one: three writes
        // in one frame count as three saves but give at most one line.
        heardWrites[name] = bytes;
        return;
    }
    const std::string what = name + " (" + failure + ")";
    if (++savesFailed == 1) {
        firstFailure = what;
    }
    heardFailures.push_back(what);
}

void HeadlessWatcher::observe() {
    observeScene();
    observeBattle();
    observeWrites();
    observeRewards();
    observeGold();
    observeAudio();
    observeBridge();
    observeMissingAssets();
    // Comes after the looks, so that repeats folded in this frame are already in their runs when
    // endRuns decides which are over.
    const unsigned long long frame = currentFrame();
    endRuns(&frame);
}

void HeadlessWatcher::note(const std::string& text) {
    add(text);
}

unsigned long long HeadlessWatcher::currentFrame() {
    const engine::Director* director = engine::Director::peekInstance();
    return director != nullptr ? director->getTotalFrames() : 0;
}

// Every line passes through here. The frame is padded to five places, so frame 42 gives three
// spaces, 42 and two spaces. The line is stored first, and the sink, which may be empty, is handed
// the stored copy.
void HeadlessWatcher::add(const std::string& text) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%5llu  ", currentFrame());
    lines.push_back(prefix + text);
    if (sink) {
        sink(lines.back());
    }
}

void HeadlessWatcher::observeScene() {
    const engine::Node* running = engine::Director::getInstance()->getRunningScene();
    if (running != scene) {
        scene = running;
        // The old scene's screens are forgotten without "screen closed" lines; the new scene's
        // line stands for them all.
        screens.clear();
        if (running != nullptr) {
            add("scene: " + sceneName(running));
        }
    }
    if (running != nullptr) {
        observeScreens(running);
    }
}

void HeadlessWatcher::observeScreens(const engine::Node* root) {
    std::set<int> present;
    for (const engine::Node* child : root->getChildren()) {
        const int tag = child->getTag();
        // Screens are told apart by tag alone, so children without one are passed over, and of two
        // children sharing a tag only the first is followed.
        if (tag == engine::Node::INVALID_TAG || !present.insert(tag).second) {
            continue;
        }
        const std::string type = tag == BattleView::kSkillPromptTag
                                     ? "tutorial prompt"
                                     : engine::testing::Host::typeNameOf(child);
        const std::string where =
            " (tag " + std::to_string(tag) + ", z " + std::to_string(child->getLocalZOrder()) + ")";
        auto known = screens.find(tag);
        // Another type under a known tag means one screen took the other's place between two
        // looks, so it is logged as a close and then an open.
        if (known == screens.end() || known->second.type != type) {
            if (known != screens.end()) {
                add("screen closed: " + known->second.type);
            }
            add("screen opened: " + type + where);
            screens[tag] = Screen{type, child->isVisible()};
            continue;
        }
        if (known->second.visible != child->isVisible()) {
            known->second.visible = child->isVisible();
            add(std::string(child->isVisible() ? "screen shown: " : "screen hidden: ") + type);
        }
    }
    // What is left in screens but was not met among the children has closed. Erasing returns the
    // next iterator, so only the other branch steps forward.
    for (auto it = screens.begin(); it != screens.end();) {
        if (present.count(it->first) == 0) {
            add("screen closed: " + it->second.type);
            it = screens.erase(it);
        } else {
            ++it;
        }
    }
}

void HeadlessWatcher::observeBattle() {
    battleLines.clear();
    const PlaneLayer* running = BattleView::runningBattle();
    if (running != nullptr) {
        BattleView::readState(running, battleState);
    }
    // Null tells the battle's observer that no battle is running; battleState then still holds the
    // last battle's values and is not passed on.
    battle.observe(running != nullptr ? &battleState : nullptr, battleLines);
    for (const std::string& line : battleLines) {
        add(line);
    }
}

void HeadlessWatcher::observeWrites() {
    // The settings' keys come before the save files, as a player reads them.
    const auto settingsWrite = heardWrites.find(engine::SettingsStore::kFileName);
    if (settingsWrite != heardWrites.end()) {
        readSettings(settingsWrite->second, false);
        heardWrites.erase(settingsWrite);
    }
    const unsigned long long frame = currentFrame();
    for (auto& [name, bytes] : heardWrites) {
        auto known = saveFiles.find(name);
        // A file rewritten with the same bytes gets no line, though hear has counted it as a save.
        if (known != saveFiles.end() && known->second == bytes) {
            continue;
        }
        saveFiles[name] = std::move(bytes);
        // The new bytes are stored even when the line is folded into a run, so the next comparison
        // is with the latest content.
        if (!rewrites.fold(name, frame)) {
            add("save file written: " + name);
        }
    }
    heardWrites.clear();
    for (const std::string& failure : heardFailures) {
        add("save failed: " + failure);
    }
    heardFailures.clear();
}

// Logs only the keys whose value changed, and none when quiet, though it still remembers them.
// Text that is not a JSON object leaves the known settings as they were.
void HeadlessWatcher::readSettings(const std::string& text, bool quiet) {
    rapidjson::Document document;
    if (!engine::parseJson(document, text) || !document.IsObject()) {
        return;
    }
    for (const auto& member : document.GetObject()) {
        // The store writes only plain values; anything nested is not one of its keys.
        if (member.value.IsObject() || member.value.IsArray()) {
            continue;
        }
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        const std::string value = jsonText(member.value);
        auto known = settings.find(key);
        if (known != settings.end() && known->second == value) {
            continue;
        }
        settings[key] = value;
        if (!quiet) {
            add("setting written: " + key + " = " + value);
        }
    }
}

void HeadlessWatcher::endRuns(const unsigned long long* frame) {
    const auto counted = [this](const std::string& prefix) {
        // The prefix is captured by value because this inner function is used after the outer one
        // has returned.
        return [this, prefix](const std::string& key, int repeats, unsigned long long last) {
            add(prefix + key + " " + RepeatRuns::repeatsText(repeats) + ", the last at frame " +
                std::to_string(last));
        };
    };
    rewrites.endRuns(frame, counted("save file written: "));
    replayedEffects.endRuns(frame, counted("audio: playEffect "));
}

// Passes null in place of a frame, as no later frame will come to close the runs still open.
void HeadlessWatcher::finish() {
    endRuns(nullptr);
}

void HeadlessWatcher::observeGold() {
    if (!goldWatched) {
        return;
    }
    const long long now = MyUtil::getUserGold();
    if (goldKnown && now == gold) {
        return;
    }
    // The first look always logs the gold, even at 0, and fixes the amount the summary starts
    // from.
    if (!goldKnown) {
        goldAtStart = now;
    }
    goldKnown = true;
    gold = now;
    add("gold: " + std::to_string(now));
}

void HeadlessWatcher::observeRewards() {
    // Before launch the profile must not be read.
    if (!goldWatched) {
        return;
    }
    rewardLines.clear();
    rewards.observe(rewardLines);
    for (const std::string& line : rewardLines) {
        add(line);
    }
}

void HeadlessWatcher::observeAudio() {
    const auto& calls = engine::AudioEngine::getInstance()->getCallLog();
    // A battle plays its shots' and blasts' effects many times a second.
    const bool inBattle = BattleView::runningBattle() != nullptr;
    const unsigned long long frame = currentFrame();
    // Runs of preloads and unloads read as one line each.
    std::string runMethod;
    int runLength = 0;
    const auto endRun = [&] {
        if (runLength != 0) {
            add("audio: " + std::to_string(runLength) + " x " + runMethod);
        }
        runLength = 0;
    };
    // Counted over every call the engine made, so that calls dropped from the log's front or
    // cleared from it never shift what is read next.
    const std::size_t before = engine::AudioEngine::getInstance()->getCallsBefore();
    // audioSeen counts calls since the start, not places in the log. If 90 were read and 100 have
    // since left the log, reading goes on at 100, the log's first entry; with 5 calls held it ends
    // at 105.
    audioSeen = std::max(audioSeen, before);
    for (; audioSeen - before < calls.size(); ++audioSeen) {
        const engine::AudioCall& call = calls[audioSeen - before];
        if (call.method == "preloadEffect" || call.method == "unloadEffect") {
            if (call.method != runMethod) {
                endRun();
                runMethod = call.method;
            }
            ++runLength;
            continue;
        }
        // Any other call closes the run first, so the lines keep the order of the calls, even when
        // this call itself is folded or left out.
        endRun();
        runMethod.clear();
        if (inBattle && call.method == "playEffect" &&
            replayedEffects.fold(std::string(call.file), frame)) {
            continue;
        }
        if (call.method != "preloadBackgroundMusic") {
            add("audio: " + call.toString());
        }
    }
    endRun();
}

void HeadlessWatcher::observeBridge() {
    const auto& calls = engine::JavaBridge::getCallLog();
    // Goes on from where the last look stopped, which relies on the log only growing at its end.
    for (; bridgeSeen < calls.size(); ++bridgeSeen) {
        add("bridge: " + describeCall(calls[bridgeSeen]));
    }
}

void HeadlessWatcher::observeMissingAssets() {
    const auto& missing = engine::MissingAssets::getInstance()->getEntries();
    for (; missingSeen < missing.size(); ++missingSeen) {
        add("missing asset: " + missing[missingSeen].name + " (asked by " +
            missing[missingSeen].asker + ")");
    }
}
