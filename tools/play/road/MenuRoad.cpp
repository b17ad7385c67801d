/*
 * Walks between the title screen, the start page's home view and its chapter chooser, and from the
 * title screen into an endless run. A leg taps one control, then waits until the screen it leads
 * to is ready, and the longer ways chain such legs with &&, so the first failure ends them. Most
 * legs expect their starting screen to be up already; toTitleScreen is the one that finds out
 * where it stands. Screens are looked up in the UIScene by tag, so the waits can poll before a
 * screen exists.
 */
#include "MenuRoad.h"

#include <string>

#include "RoadTaps.h"
#include "engine/scene/Menu.h"
#include "engine/testing/Host.h"
#include "game/app/UIScene.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/ChooseStage.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/ShowEndlessSkyLayer.h"
#include "game/menu/StageChoose.h"

namespace {

// The start page shown in its home view, its start item there to press.
bool homeViewReady() {
    // The home view and the chooser share one page, and homeShown tells them apart. Once this
    // holds, bottomMenu and its start item can be used without another test.
    const ShouYeLayer* page = MenuRoad::startPage();
    return page != nullptr && page->isVisible() && page->homeShown && page->bottomMenu != nullptr &&
           page->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag) != nullptr;
}

// The chooser's page is built and its overlay holds its buttons.
bool chooserReady() {
    const ShouYeLayer* page = MenuRoad::startPage();
    if (page == nullptr || !page->isVisible() || page->homeShown ||
        page->chapterChooser == nullptr || page->chapterChooser->pageSprite == nullptr ||
        page->chooserOverlay == nullptr) {
        return false;
    }
    // The buttons sit one level below the overlay's children, so each child is asked for the start
    // button's tag. Until one has it, there is nothing to press.
    for (const engine::Node* child : page->chooserOverlay->getChildren()) {
        if (child->getChildByTag(ChooseStage::kStartButtonTag) != nullptr) {
            return true;
        }
    }
    return false;
}

// The chooser overlay's button of the tag.
const engine::Node* chooserButton(int tag) {
    // Reads the page and its overlay directly, so it may be called only while the chooser is up,
    // as chooserReady tests it.
    for (const engine::Node* child : MenuRoad::startPage()->chooserOverlay->getChildren()) {
        if (const engine::Node* button = child->getChildByTag(tag)) {
            return button;
        }
    }
    return nullptr;
}

// The title screen shown and settled, the start page hidden.
bool titleShown() {
    // A start page that does not exist counts as hidden, which is the case before it is first
    // opened.
    const FirstShowLayer* title = MenuRoad::titleScreen();
    const ShouYeLayer* page = MenuRoad::startPage();
    return title != nullptr && title->isVisible() && title->getNumberOfRunningActions() == 0 &&
           (page == nullptr || !page->isVisible());
}

ShowEndlessSkyLayer* endlessEntryDialog() {
    ShouYeLayer* page = MenuRoad::startPage();
    return page != nullptr ? dynamic_cast<ShowEndlessSkyLayer*>(
                                 page->getChildByTag(ShouYeLayer::kEndlessDialogTag))
                           : nullptr;
}

}  // namespace

FirstShowLayer* MenuRoad::titleScreen() {
    UIScene* scene = UIScene::existingInstance();
    return scene != nullptr
               ? dynamic_cast<FirstShowLayer*>(scene->getChildByTag(UIScene::kTitleTag))
               : nullptr;
}

// Null when the scene, the page or the expected type is missing, so one test covers all three.
ShouYeLayer* MenuRoad::startPage() {
    UIScene* scene = UIScene::existingInstance();
    return scene != nullptr
               ? dynamic_cast<ShouYeLayer*>(scene->getChildByTag(UIScene::kStartPageTag))
               : nullptr;
}

bool MenuRoad::tapControl(const engine::Node* control, const std::string& screen,
                          const std::string& what) {
    return RoadTaps::tapControl(steps, control, screen, what);
}

bool MenuRoad::toChapterChooser() {
    return toStartPage() && homeToChapterChooser();
}

// Starts from the home view that toStartPage or backToHomeView has waited for, as it uses the
// bottom menu at once.
bool MenuRoad::homeToChapterChooser() {
    if (!tapControl(startPage()->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag),
                    "ShouYeLayer", "start item")) {
        return false;
    }
    if (!waitForChooser("the chapter chooser ChooseBgLayer did not open")) {
        return false;
    }
    noteChooser("open");
    return true;
}

bool MenuRoad::toStartPage() {
    FirstShowLayer* title = titleScreen();
    if (title == nullptr || title->mainMenu == nullptr) {
        return steps.fail("the title screen FirstShowLayer has no main menu");
    }
    // The guide's pointer comes a frame after the screen: the hole it leaves is the start item.
    if (!steps.stepUntil([title] { return title->getNumberOfRunningActions() == 0; },
                         "the title screen FirstShowLayer did not settle")) {
        return false;
    }
    // Tested after the wait, because the pointer may not be there yet while the screen still runs
    // its actions.
    if (title->getChildByTag(StageChoose::kNextGuideTag) != nullptr) {
        return steps.fail(
            "FirstShowLayer's new-player pointer on its upgrade item takes every other touch");
    }
    if (!tapControl(title->mainMenu->getChildByName("kaishi"), "FirstShowLayer", "start item")) {
        return false;
    }
    // Its guide's pointer too comes a frame after it.
    return waitForHomeView("the start page ShouYeLayer did not open");
}

bool MenuRoad::backAtChapterChooser() {
    if (!waitForChooser("the chapter chooser ChooseBgLayer did not open after the stage")) {
        return false;
    }
    noteChooser("open again");
    return true;
}

bool MenuRoad::backToTitleScreen() {
    return backToHomeView() && homeToTitleScreen();
}

// Starts from the open chooser, whose overlay holds the back button. The page stays the same and
// only its view changes, so the wait looks for homeShown.
bool MenuRoad::backToHomeView() {
    if (startPage()->getChildByTag(StageChoose::kStartGuideTag) != nullptr) {
        return steps.fail("the stage map's new-player pointer on stage 1 takes every other touch");
    }
    if (!tapControl(chooserButton(ChooseStage::kBackButtonTag), "ChooseStage", "back button")) {
        return false;
    }
    return waitForHomeView("the start page ShouYeLayer did not come back to its home view");
}

// Tries the cases in order: already there, then the chooser, which needs two taps. Otherwise it
// waits for the home view, so a start page still on its way there is accepted as well.
bool MenuRoad::toTitleScreen() {
    if (titleShown()) {
        return true;
    }
    if (chooserReady()) {
        return backToTitleScreen();
    }
    return waitForHomeView("the start page ShouYeLayer did not show its home view") &&
           homeToTitleScreen();
}

bool MenuRoad::homeToTitleScreen() {
    if (!tapControl(startPage()->bottomMenu->getChildByTag(ShouYeLayer::kHomeItemTag),
                    "ShouYeLayer", "home item")) {
        return false;
    }
    // Waits for the title screen to be visible and at rest, since a tap on an item that still
    // moves could miss it.
    return steps.stepUntil(
        [] {
            const FirstShowLayer* title = titleScreen();
            return title != nullptr && title->isVisible() &&
                   title->getNumberOfRunningActions() == 0;
        },
        "the title screen FirstShowLayer did not show again");
}

// Starts from the title screen. The endless item leads to the same start page as the normal way,
// but its start item then opens the entry dialog instead of the chooser. Success means that the
// dialog's start button was tapped; the run itself is not waited for.
bool MenuRoad::intoEndlessRun() {
    FirstShowLayer* title = titleScreen();
    if (!tapControl(title->mainMenu->getChildByTag(FirstShowLayer::kEndlessItemTag),
                    "FirstShowLayer", "endless item") ||
        !waitForHomeView("the start page ShouYeLayer did not open for the endless mode")) {
        return false;
    }
    if (!tapControl(startPage()->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag),
                    "ShouYeLayer", "start item")) {
        return false;
    }
    if (!steps.stepUntil(
            [] {
                const ShowEndlessSkyLayer* dialog = endlessEntryDialog();
                return dialog != nullptr && dialog->getNumberOfRunningActions() == 0;
            },
            "the endless entry dialog ShowEndlessSkyLayer did not open")) {
        return false;
    }
    // The wait has just seen the dialog and no frame has passed since, so this second look finds
    // it.
    const ShowEndlessSkyLayer* dialog = endlessEntryDialog();
    steps.note("endless entry dialog ShowEndlessSkyLayer open, buff " +
               std::to_string(dialog->buffId));
    return tapControl(RoadTaps::bigButtonOf(dialog), "ShowEndlessSkyLayer", "start button");
}

bool MenuRoad::waitForHomeView(const std::string& timeoutMessage) {
    // The order matters: homeViewReady makes sure that the page exists before its running actions
    // are counted.
    return steps.stepUntil(
        [] { return homeViewReady() && startPage()->getNumberOfRunningActions() == 0; },
        timeoutMessage);
}

bool MenuRoad::waitForChooser(const std::string& timeoutMessage) {
    return steps.stepUntil(chooserReady, timeoutMessage);
}

void MenuRoad::noteChooser(const std::string& how) {
    // Called after waitForChooser, which has made sure that the page and its chooser exist. The
    // page index counts from 0, so index 2 is logged as chapter 3.
    const ChooseBgLayer* chooser = startPage()->chapterChooser;
    steps.note("chapter chooser ChooseBgLayer " + how + " on chapter " +
               std::to_string(chooser->pageIndex + 1) + ", with its overlay ChooseStage");
}
