/*
 * Tests translation from the language file to the label on screen. A LanguageSource holds terms
 * with a text per language, Localization asks its sources in order for the current language, and a
 * Localize component puts the result into its label. Code that changes a label later calls
 * localizeOnRuntime, and TestingLocalization adds a label's text as a new term to the first
 * source. The label tests reach the tables through the world's service and run in French, so a
 * translated text differs visibly from its term.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/log/Log.h"
#include "engine/sdk/Localization.h"
#include "engine/ui/Text.h"
#include "game/progress/ExtentionMethodForLocalization.h"
#include "game/progress/TestingLocalization.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::LanguageSource;
using engine::Localization;

// Gems has one text for two languages. A row may be shorter than the language list, and the
// missing French text then reads as no translation.
constexpr const char* kSource = R"({"languages": ["English", "French"],
    "terms": {"Play": ["Play", "Jouer"], "Gems": ["Gems"]}})";

TEST(LanguageSourceTest, ReadsAFileAndTranslatesByLanguage) {
    services_test::TempContent dir;
    auto source = LanguageSource::Load(dir.Write("Localization/Main.json", kSource));
    ASSERT_TRUE(source) << source.error();
    EXPECT_EQ(source->languages(), (std::vector<std::string>{"English", "French"}));
    // Terms come back sorted, not in file order, where Play is first.
    EXPECT_EQ(source->Terms(), (std::vector<std::string>{"Gems", "Play"}));
    EXPECT_EQ(source->Translation("Play", "French"), "Jouer");
    EXPECT_EQ(source->Translation("Gems", "English"), "Gems");
    EXPECT_EQ(source->Translation("Gems", "French"), std::nullopt);  // listed short
    EXPECT_EQ(source->Translation("Play", "German"), std::nullopt);
    EXPECT_EQ(source->Translation("Coins", "English"), std::nullopt);
}

TEST(LanguageSourceTest, RefusesBadFilesNamingFileAndEntry) {
    services_test::TempContent dir;
    // The message must name the file as well as the place in it. More texts than languages is
    // refused, unlike a short row, since the extra text belongs to no language.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"terms": {}})", "\"languages\" must be an array"},
        {R"({"languages": ["English", 3]})", "languages[1] must be a non-empty name"},
        {R"({"languages": ["English", "English"]})", "languages[1] repeats \"English\""},
        {R"({"languages": ["English"], "terms": {"Play": "Play"}})", "terms.Play must be an array"},
        {R"({"languages": ["English"], "terms": {"Play": ["Play", "Jouer"]}})", "terms.Play has 2 texts for 1 languages"},
        {R"({"languages": ["English"], "terms": {"Play": [1]}})", "terms.Play[0] must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = dir.Write("Bad.json", c.text);
        auto source = LanguageSource::Load(file);
        ASSERT_FALSE(source);
        EXPECT_NE(source.error().find(file), std::string::npos) << source.error();
        EXPECT_NE(source.error().find(c.error), std::string::npos) << source.error();
    }
    EXPECT_FALSE(LanguageSource::Load(dir.dir() + "/Missing.json"));
}

TEST(LocalizationTest, FirstSourceWithATextWinsInTheCurrentLanguage) {
    Localization localization;
    LanguageSource first("first");
    first.SetTranslation("Play", "English", "Play!");
    first.AddTerm("Gems");
    LanguageSource second("second");
    second.SetTranslation("Play", "English", "Start");
    second.SetTranslation("Gems", "English", "Gems");
    second.SetTranslation("Gems", "French", "Gemmes");
    localization.AddSource(std::move(first));
    localization.AddSource(std::move(second));

    EXPECT_EQ(localization.currentLanguage(), "English");
    EXPECT_EQ(localization.Translate("Play"), "Play!");
    EXPECT_EQ(localization.Translate("Gems"), "Gems");  // the first has the term but no text
    // There is no fallback to English: neither source has a French text for Play, so it gives
    // nothing rather than Play!.
    localization.SetCurrentLanguage("French");
    EXPECT_EQ(localization.Translate("Gems"), "Gemmes");
    EXPECT_EQ(localization.Translate("Play"), std::nullopt);
    EXPECT_EQ(localization.source(2), nullptr);
}

TEST(LocalizationTest, RefreshRereadsFilesAndLosesNothing) {
    services_test::TempContent dir;
    const std::string file = dir.Write("Main.json", kSource);
    Localization localization;
    ASSERT_TRUE(localization.AddSourceFile(file));
    // This text is added in memory and is not in the file, so it shows whether a refresh merges or
    // replaces.
    localization.source(0)->SetTranslation("Learned", "English", "Learned");

    dir.Write("Main.json", R"({"languages": ["English"], "terms": {"Play": ["Go"]}})");
    localization.RefreshSources();
    // A reread overwrites what the file holds and keeps the rest: Play in English becomes Go,
    // while the French Jouer stays although the new file no longer lists French.
    EXPECT_EQ(localization.Translate("Play"), "Go");
    EXPECT_EQ(localization.Translate("Learned"), "Learned");
    EXPECT_EQ(localization.Translate("Play", "French"), "Jouer");

    dir.Write("Main.json", "{ broken");
    engine::LogCapture log;
    localization.RefreshSources();
    EXPECT_TRUE(log.ContainsError(file));
    // The broken file is reported and leaves the tables as they were.
    EXPECT_EQ(localization.Translate("Play"), "Go");
}

class LocalizedLabelTest : public ::testing::Test {
protected:
    LocalizedLabelTest() {
        LanguageSource source("main");
        source.SetTranslation("Play", "English", "Play");
        source.SetTranslation("Play", "French", "Jouer");
        source.SetTranslation("Settings", "French", "Réglages");
        localization.AddSource(std::move(source));
        localization.SetCurrentLanguage("French");
        game.world->SetService<Localization>(&localization);
        label = game.world->CreateObject("Label")->AddComponent<engine::Text>();
    }

    testing_support::GameWorld game;
    Localization localization;
    engine::Text* label = nullptr;
};

TEST_F(LocalizedLabelTest, LocalizeTakesTheLabelTextAsItsTermWhenItHasNone) {
    label->SetText("Play");
    // Adding the component translates at once, without a frame: it takes the label's text as its
    // term, then shows the French text.
    auto* localize = label->gameObject().AddComponent<engine::Localize>();
    EXPECT_EQ(localize->term, "Play");
    EXPECT_EQ(label->text(), "Jouer");

    label->SetText("Unknown");
    // If the term were taken afresh on each enabling, it would become Unknown here, and the key
    // Play would be lost.
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);  // re-enabled: its term stays "Play"
    EXPECT_EQ(label->text(), "Jouer");
}

TEST_F(LocalizedLabelTest, LocalizeOnRuntimeLocalisesTheCurrentTextAgain) {
    label->SetText("Play");
    label->gameObject().AddComponent<engine::Localize>();
    label->SetText("Settings");  // code changed it; the old component still means "Play"

    game::ExtentionMethodForLocalization::localizeOnRuntime(label);
    EXPECT_EQ(label->text(), "Réglages");
    // Exactly one component may be left, and it must hold the new term: a second one still meaning
    // Play could translate the label back. The count is taken again after a frame, once delayed
    // removals are done.
    const auto components = label->gameObject().GetComponents<engine::Localize>();
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0]->term, "Settings");
    game.Frames(1);
    EXPECT_EQ(label->gameObject().GetComponents<engine::Localize>().size(), 1u);

    // A label without one gets one; a missing label is nothing.
    auto* other = game.world->CreateObject("Other")->AddComponent<engine::Text>();
    other->SetText("Play");
    game::ExtentionMethodForLocalization::localizeOnRuntime(other);
    EXPECT_EQ(other->text(), "Jouer");
    game::ExtentionMethodForLocalization::localizeOnRuntime(nullptr);
    // No frame follows, so the destroyed label is still in memory. The function has to notice that
    // it is dead, not just that the pointer is set.
    game.world->Destroy(&other->gameObject());
    game::ExtentionMethodForLocalization::localizeOnRuntime(other);
}

TEST_F(LocalizedLabelTest, LearnAddsTheLabelTextToTheFirstSourceAndShowsItsTranslation) {
    auto* learner = label->gameObject().AddComponent<game::TestingLocalization>();
    label->SetText("Coins");
    EXPECT_TRUE(learner->CallMethod("learn"));
    EXPECT_TRUE(localization.source(0)->HasTerm("Coins"));
    EXPECT_EQ(label->text(), "Coins");  // a new term has no translation yet

    // Learning a term that the source already has keeps its texts, so the label changes to the
    // French one.
    label->SetText("Play");
    learner->learn();
    EXPECT_EQ(label->text(), "Jouer");
}

TEST_F(LocalizedLabelTest, LearnWithoutTablesOrLabelReportsAndChangesNothing) {
    engine::LogCapture log;
    auto* bare = game.world->CreateObject("Bare")->AddComponent<game::TestingLocalization>();
    bare->learn();
    EXPECT_TRUE(log.ContainsError("Bare (TestingLocalization).learn: no text label"));

    // From here the world's tables have no sources, so there is no first source to learn into, and
    // the label keeps its text.
    Localization empty;
    game.world->SetService<Localization>(&empty);
    auto* learner = label->gameObject().AddComponent<game::TestingLocalization>();
    label->SetText("Play");
    learner->learn();
    EXPECT_TRUE(log.ContainsError("no language source"));
    EXPECT_EQ(label->text(), "Play");

    // With no service at all, learn reports the missing tables instead of a missing source. This
    // also drops the world's pointer to the local variable empty before it goes out of scope.
    game.world->SetService<Localization>(nullptr);
    learner->learn();
    EXPECT_TRUE(log.ContainsError("no localization tables"));
}

}  // namespace
