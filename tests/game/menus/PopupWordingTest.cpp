// What the popups say must hold for every way a player reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "PopupScene.h"
#include "engine/ui/Text.h"

namespace {

using popups_test::PopupScene;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Every text a popup shows, lower case.
std::vector<std::string> TextsOf(engine::Object& popup) {
    std::vector<std::string> out;
    for (const engine::Text* t : popup.GetComponentsInChildren<engine::Text>(true)) out.push_back(Lower(t->text()));
    return out;
}

TEST(PopupWording, TheEndOfFightTitleIsTheSameForAWinAndALossAndClaimsNeither) {
    std::vector<std::string> titles;
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        PopupScene scene;
        scene.Open(4, won, won ? 0 : 60, 100);
        scene.game.Frames(2);
        engine::Object* popup = PopupScene::OpenPopup();
        ASSERT_NE(popup, nullptr);
        engine::Transform* title = popup->transform().Find("Panel/Title");
        ASSERT_NE(title, nullptr);
        titles.push_back(Lower(title->gameObject().GetComponent<engine::Text>()->text()));
    }
    EXPECT_EQ(titles[0], titles[1]);  // the popup has no outcome branch for its title
    for (const char* claim : {"complete", "clear", "won", "win", "victory", "lost", "lose", "fail", "defeat"}) {
        SCOPED_TRACE(claim);
        EXPECT_EQ(titles[0].find(claim), std::string::npos) << "\"" << titles[0] << "\" does not fit both outcomes";
    }
}

TEST(PopupWording, TheLevelOneTutorialSpeaksOfNoCountdown) {
    PopupScene scene;  // the tutorial opens on level 1 only, which has no countdown
    engine::Object* tutorial = scene.game.assets.Instantiate("PopUps/CanvasTutorial");
    ASSERT_NE(tutorial, nullptr);
    for (const std::string& text : TextsOf(*tutorial))
        for (const char* word : {"time", "countdown", "second", "clock", "hurry", "quick"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(text.find(word), std::string::npos) << "speaks of \"" << word << "\"";
        }
}

}  // namespace
