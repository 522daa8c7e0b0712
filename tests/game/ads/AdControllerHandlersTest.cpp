// Every SDK event handler of the ad controller writes its own framed line, letter for letter, and
// the ad-info handlers are heard only when paid events are sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/MediationSdk.h"
#include "game/ads/AdConstants.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsParts;
using ads_test::AdsWorld;
using Lines = std::vector<std::string>;

// Fixed payloads that both table tests raise and then look for in the log. Pieces of them are also
// spelt out as literals in the first table ("inst-9", "7", "Bad things", "5"), so changing a value
// here means changing those literals too.
struct Records {
    // The code and the description show up in the expected lines with differing punctuation: "code
    // :  7" has two spaces, while the interstitial and banner lines join the number straight to
    // the word, as in "Failed to Load7".
    engine::AdError error{7, "Bad things"};
    engine::AdInfo info{.auctionId = "a1", .adUnit = "interstitial", .adNetwork = "net", .instanceName = "inst",
                        .country = "US", .revenue = 0.5, .precision = "BID"};
    // Left at its defaults. The basic reward and click lines do not mention the placement at all;
    // the ad-info ones include its ToString().
    engine::AdPlacement placement;
    engine::ImpressionData data;
    // The second entry has a key but no value. The expected line ends in "totalCredits = " with
    // nothing after it, so a missing value must come out as empty text and must not drop the key
    // or stop the handler.
    engine::OfferwallCredits credits{{"credits", "5"}, {"totalCredits", std::nullopt}};
    // Demand-only events name the ad instance, and the place of the id in the line varies: the
    // interstitial ready line puts it after the closing dashes, and the interstitial show-failed
    // line leaves it out.
    std::string id = "inst-9";
    Records() {
        // Only the ad unit and the revenue are filled in; the other fields keep their defaults,
        // and the impression lines are compared with whatever the record prints for them.
        data.adUnit = "banner";
        data.revenue = 0.25;
    }
};

// Runs one action and returns the text of what was logged meanwhile, oldest first. Nothing here
// advances a frame, so a line counts only if it is written before the action returns; one put off
// to a later frame would be missed.
Lines Heard(std::function<void()> raise) {
    // Opened before the action and closed on return, so each call starts from an empty list and
    // one table row cannot see the lines of the row before it.
    engine::LogCapture log;
    raise();
    Lines lines;
    // Only the wording and the order of the lines take part in the comparisons.
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    return lines;
}

// Covers the events that are heard whatever the paid-events switch says. A full list of lines is
// expected per event, so a second line, a lost line or a swapped pair fails just as a changed
// letter does.
TEST(AdControllerHandlers, EachBasicEventWritesItsLine) {
    // Without an analytics manager in the world, nothing it might write can land among the
    // captured lines.
    AdsWorld w(AdsParts{.analytics = false});
    // No frame is run before the first raise, so the controller has to be subscribed to these
    // events by the time the AdsWorld constructor returns.
    auto& e = w.sdk().events;
    const Records r;
    // The impression text is asked of the record itself, so the table pins the words around it and
    // leaves its own format free to change.
    const std::string info = r.info.ToString(), error = r.error.ToString(), data = r.data.ToString();
    // Each row is a name, a raise and the whole output. For "offerwall credited", the credits
    // {"credits": "5", "totalCredits": none} must give three lines: the totals with "5" and an
    // empty second value, the reward notice, then the first line again behind "USER END=======> ".
    // The uneven spacing in the rows is part of what is checked, so do not tidy it.
    const struct {
        const char* name;
        // Every lambda has its own type, and std::function lets them share one array. They capture
        // by reference, so they may run only while the world, its events and the records above are
        // alive.
        std::function<void()> raise;
        Lines lines;
    } cases[] = {
        {"init", [&] { e.SdkInitializationCompletedEvent.Raise(); }, {"I got SdkInitializationCompletedEvent"}},
        {"rewarded opened", [&] { e.RewardedVideoAdOpenedEvent.Raise(); }, {"-------- Rewarded ad Opened --------"}},
        {"rewarded closed", [&] { e.RewardedVideoAdClosedEvent.Raise(); },
         {"-------- Rewarded ad Closed --------", "-------- Reward Skipped --------"}},
        {"rewarded available", [&] { e.RewardedVideoAvailabilityChangedEvent.Raise(true); },
         {"-------- Rewarded ad loaded with status: True --------"}},
        {"rewarded unavailable", [&] { e.RewardedVideoAvailabilityChangedEvent.Raise(false); },
         {"-------- Rewarded ad Failed to load with status: False --------"}},
        {"rewarded started", [&] { e.RewardedVideoAdStartedEvent.Raise(); }, {"-------- Rewarded ad Showing --------"}},
        {"rewarded ended", [&] { e.RewardedVideoAdEndedEvent.Raise(); }, {"-------- Rewarded ad Ended --------"}},
        {"rewarded reward", [&] { e.RewardedVideoAdRewardedEvent.Raise(r.placement); },
         {"-------- Rewarded ad received reward --------"}},
        {"rewarded show failed", [&] { e.RewardedVideoAdShowFailedEvent.Raise(r.error); },
         {"-------- Rewarded ad Failed to Show --------", "-------- No Rewarded Ad Available --------"}},
        {"rewarded clicked", [&] { e.RewardedVideoAdClickedEvent.Raise(r.placement); },
         {"-------- Rewarded ad Clicked --------"}},
        {"od rewarded opened", [&] { e.RewardedVideoAdOpenedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Rewarded ad Opened for instance:inst-9 --------"}},
        {"od rewarded closed", [&] { e.RewardedVideoAdClosedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Rewarded ad Closed for instance:inst-9 --------"}},
        {"od rewarded loaded", [&] { e.RewardedVideoAdLoadedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Rewarded ad Loaded for instance:inst-9 --------"}},
        {"od rewarded reward", [&] { e.RewardedVideoAdRewardedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Rewarded ad received reward for instance:inst-9 --------"}},
        {"od rewarded show failed", [&] { e.RewardedVideoAdShowFailedDemandOnlyEvent.Raise(r.id, r.error); },
         {"-------- On Demand Rewarded ad Failed to Show for instance:inst-9, code :  7, description : Bad things --------"}},
        {"od rewarded clicked", [&] { e.RewardedVideoAdClickedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Rewarded ad Clicked for instance:inst-9 --------"}},
        {"od rewarded load failed", [&] { e.RewardedVideoAdLoadFailedDemandOnlyEvent.Raise(r.id, r.error); },
         {"-------- On Demand Rewarded ad Failed to Load for instance:inst-9, code :  7, description : Bad things --------"}},
        {"offerwall closed", [&] { e.OfferwallClosedEvent.Raise(); }, {"I got OfferwallClosedEvent"}},
        {"offerwall opened", [&] { e.OfferwallOpenedEvent.Raise(); }, {"I got OfferwallOpenedEvent"}},
        {"offerwall show failed", [&] { e.OfferwallShowFailedEvent.Raise(r.error); },
         {"I got OfferwallShowFailedEvent, code :  7, description : Bad things"}},
        {"offerwall credited", [&] { e.OfferwallAdCreditedEvent.Raise(r.credits); },
         {"I got OfferwallAdCreditedEvent, current credits = 5 totalCredits = ", "-------- Gave Offerwall Reward --------",
          "USER END=======> I got OfferwallAdCreditedEvent, current credits = 5 totalCredits = "}},
        {"offerwall credits failed", [&] { e.GetOfferwallCreditsFailedEvent.Raise(r.error); },
         {"I got GetOfferwallCreditsFailedEvent, code :  7, description : Bad things"}},
        {"offerwall available", [&] { e.OfferwallAvailableEvent.Raise(false); }, {"I got OfferwallAvailableEvent, value = False"}},
        {"interstitial ready", [&] { e.InterstitialAdReadyEvent.Raise(); }, {"-------- Interstitial is Ready --------"}},
        {"interstitial load failed", [&] { e.InterstitialAdLoadFailedEvent.Raise(r.error); },
         {"-------- Interstitial Ad Failed to Load7, description: Bad things --------"}},
        {"interstitial shown", [&] { e.InterstitialAdShowSucceededEvent.Raise(); }, {"-------- Interstitial Ad Showing --------"}},
        {"interstitial show failed", [&] { e.InterstitialAdShowFailedEvent.Raise(r.error); },
         {"-------- Interstitial Ad Failed to Show7, description: Bad things --------"}},
        {"interstitial clicked", [&] { e.InterstitialAdClickedEvent.Raise(); }, {"-------- Interstitial Ad Clicked --------"}},
        {"interstitial opened", [&] { e.InterstitialAdOpenedEvent.Raise(); }, {"-------- Interstitial Ad Opened --------"}},
        {"interstitial closed", [&] { e.InterstitialAdClosedEvent.Raise(); }, {"-------- Interstitial Ad Closed --------"}},
        {"od interstitial ready", [&] { e.InterstitialAdReadyDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Interstitial Ad is Ready for instance: --------inst-9"}},
        {"od interstitial load failed", [&] { e.InterstitialAdLoadFailedDemandOnlyEvent.Raise(r.id, r.error); },
         {"-------- On Demand Interstitial Ad Failed to Load for instance: inst-9, error code: 7,error description : Bad things --------"}},
        {"od interstitial show failed", [&] { e.InterstitialAdShowFailedDemandOnlyEvent.Raise(r.id, r.error); },
         {"-------- On Demand Interstitial Ad Failed to Show --------"}},
        {"od interstitial clicked", [&] { e.InterstitialAdClickedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Interstitial Ad Clicked for instance: inst-9 --------"}},
        {"od interstitial opened", [&] { e.InterstitialAdOpenedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Interstitial Ad Opened for instance: inst-9 --------"}},
        {"od interstitial closed", [&] { e.InterstitialAdClosedDemandOnlyEvent.Raise(r.id); },
         {"-------- On Demand Interstitial Ad Closed for instance: inst-9 --------"}},
        {"banner loaded", [&] { e.BannerAdLoadedEvent.Raise(); }, {"-------- Banner ad Loaded --------"}},
        {"banner load failed", [&] { e.BannerAdLoadFailedEvent.Raise(r.error); },
         {"-------- Banner ad Failed to Load7, description : Bad things --------"}},
        {"banner clicked", [&] { e.BannerAdClickedEvent.Raise(); }, {"-------- Banner ad Clicked --------"}},
        {"banner presented", [&] { e.BannerAdScreenPresentedEvent.Raise(); }, {"-------- Banner ad Showing --------"}},
        {"banner dismissed", [&] { e.BannerAdScreenDismissedEvent.Raise(); }, {"-------- Banner ad Closed --------"}},
        {"banner left", [&] { e.BannerAdLeftApplicationEvent.Raise(); }, {"-------- Banner ad On Left Application --------"}},
        {"impression", [&] { e.ImpressionSuccessEvent.Raise(r.data); },
         {"I got ImpressionSuccessEvent ToString(): " + data, "I got ImpressionSuccessEvent allData: " + r.data.allData(),
          "<========= Revenue Paid Event " + data + " =========>"}},
        {"impression data", [&] { e.ImpressionDataReadyEvent.Raise(r.data); },
         {"I got ImpressionDataReadyEvent ToString(): " + data, "I got ImpressionDataReadyEvent allData: " + r.data.allData()}},
    };
    // One world serves the whole table, so state carries over from row to row. "rewarded closed"
    // expects a skipped reward and therefore has to stay ahead of "rewarded reward": a close that
    // follows a reported reward grants it instead.
    for (const auto& c : cases) {
        // Puts the row's name into the failure message, since all rows fail on the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Heard(c.raise), c.lines);
    }
}

// Runs the same events twice, once with each setting of the switch. The first pass checks the
// wording, and the second shows that the handlers stay silent when paid events are off.
TEST(AdControllerHandlers, EachAdInfoEventWritesItsLineOnlyWhenPaidEventsAreSent) {
    const Records r;
    // These texts do not depend on the switch, so they are made once for both passes. Several
    // lines join them to the words with no space, as in "With Error" + error + "And AdInfo ".
    const std::string info = r.info.ToString(), error = r.error.ToString(), placement = r.placement.ToString();
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid ? "paid events sent" : "paid events off");
        // The switch is written to the controller before the world adopts its object, so it is in
        // place when the controller comes to life. That is why each setting gets a new world and
        // the switch is not flipped on a running one.
        AdsWorld w(AdsParts{.sendPaidEvents = paid, .analytics = false});
        auto& e = w.sdk().events;
        // Built anew in each pass, because the lambdas refer to the events of that pass's world.
        const struct {
            const char* name;
            std::function<void()> raise;
            Lines lines;
        } cases[] = {
            {"rewarded opened", [&] { e.ReardedVideoOnAdOpenedEvent.Raise(r.info); }, {"I got ReardedVideoOnAdOpenedEvent With AdInfo " + info}},
            {"rewarded closed", [&] { e.ReardedVideoOnAdClosedEvent.Raise(r.info); },
             {"-------- Ad Info Rewarded Ad Closed" + info + " --------", "-------- Ad Info Rewarded Ad Revenue Paid" + info + " --------"}},
            {"rewarded available", [&] { e.ReardedVideoOnAdAvailable.Raise(r.info); }, {"I got ReardedVideoOnAdAvailable With AdInfo " + info}},
            {"rewarded unavailable", [&] { e.ReardedVideoOnAdUnavailable.Raise(); }, {"I got ReardedVideoOnAdUnavailable"}},
            {"rewarded show failed", [&] { e.ReardedVideoOnAdShowFailedEvent.Raise(r.error, r.info); },
             {"I got ReardedVideoOnAdShowFailedEvent With Error" + error + "And AdInfo " + info}},
            {"rewarded reward", [&] { e.ReardedVideoOnAdRewardedEvent.Raise(r.placement, r.info); },
             {"I got ReardedVideoOnAdRewardedEvent With Placement" + placement + "And AdInfo " + info}},
            {"rewarded clicked", [&] { e.ReardedVideoOnAdClickedEvent.Raise(r.placement, r.info); },
             {"I got ReardedVideoOnAdClickedEvent With Placement" + placement + "And AdInfo " + info}},
            {"interstitial ready", [&] { e.InterstitialOnAdReadyEvent.Raise(r.info); }, {"-------- Ad Info Interstitial is Ready" + info + " --------"}},
            {"interstitial load failed", [&] { e.InterstitialOnAdLoadFailed.Raise(r.error); },
             {"-------- Ad Info Interstitial Failed to Load" + error + " --------"}},
            {"interstitial opened", [&] { e.InterstitialOnAdOpenedEvent.Raise(r.info); }, {"-------- Ad Info Interstitial Opened" + info + " --------"}},
            {"interstitial clicked", [&] { e.InterstitialOnAdClickedEvent.Raise(r.info); }, {"-------- Ad Info Interstitial Clicked" + info + " --------"}},
            {"interstitial shown", [&] { e.InterstitialOnAdShowSucceededEvent.Raise(r.info); }, {"-------- Ad Info Interstitial Showing" + info + " --------"}},
            {"interstitial show failed", [&] { e.InterstitialOnAdShowFailedEvent.Raise(r.error, r.info); },
             {"-------- Ad Info Interstitial Failed to Show with " + error + " And AdInfo " + info + " --------"}},
            {"interstitial closed", [&] { e.InterstitialOnAdClosedEvent.Raise(r.info); }, {"-------- Ad Info Interstitial Closed" + info + " --------"}},
            {"banner loaded", [&] { e.BannerOnAdLoadedEvent.Raise(r.info); }, {"-------- Adinfo Banner ad Loaded with info: " + info + " --------"}},
            {"banner load failed", [&] { e.BannerOnAdLoadFailedEvent.Raise(r.error); },
             {"-------- Adinfo Banner ad Failed to load with info: " + error + " --------"}},
            {"banner clicked", [&] { e.BannerOnAdClickedEvent.Raise(r.info); }, {"-------- Adinfo Banner ad Clicked with info: " + info + " --------"}},
            {"banner presented", [&] { e.BannerOnAdScreenPresentedEvent.Raise(r.info); }, {"-------- Adinfo Banner ad Showing with info: " + info + " --------"}},
            {"banner dismissed", [&] { e.BannerOnAdScreenDismissedEvent.Raise(r.info); }, {"-------- Adinfo Banner ad Closed with info: " + info + " --------"}},
            {"banner left", [&] { e.BannerOnAdLeftApplicationEvent.Raise(r.info); },
             {"-------- Adinfo Banner ad Left Application with info: " + info + " --------"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // With the switch off the expected list is empty: the handler must write nothing at
            // all, not merely a shorter line.
            EXPECT_EQ(Heard(c.raise), paid ? c.lines : Lines{});
        }
        // Only through the ad-info set does a shown interstitial count as a full-screen ad.
        game::AdConstants::IsAdWasShowing = false;
        // The flag is static and the "interstitial shown" row may already have set it, hence the
        // reset just before. The basic event goes first; if it set the flag by itself, the pass
        // with paid events off would end with true and fail.
        e.InterstitialAdShowSucceededEvent.Raise();
        e.InterstitialOnAdShowSucceededEvent.Raise(r.info);
        // True is expected in the paid pass, where the ad-info handler runs, and false in the
        // other, where both events have been raised and neither may touch the flag.
        EXPECT_EQ(game::AdConstants::IsAdWasShowing, paid);
    }
}

TEST(AdControllerRatePrompt, HidesTheBannerWhileTheSwitchIsOnAndAlwaysSaysSo) {
    // Each stored value gets its own world, so the HideBanner count below starts from zero.
    for (const int stored : {1, 0}) {
        SCOPED_TRACE("RATE_KEY " + std::to_string(stored));
        AdsWorld w(AdsParts{.analytics = false});
        // Stored once the world is already up, so the prompt has to read the switch at the moment
        // it is called.
        w.store().SetInt("RATE_KEY", stored);
        const auto lines = Heard([&] { w.controller->PromptRateMenu(false); });
        // Only the last line is compared, which leaves open what else is logged on the way, such
        // as a line about hiding the banner.
        EXPECT_EQ(lines.back(), "rate us to show");
        EXPECT_EQ(w.sdk().CallCount("HideBanner"), stored == 1 ? 1 : 0);
    }
    AdsWorld w(AdsParts{.analytics = false});
    w.controller->PromptRateMenu(true);  // nobody listens for a review dialog
    // Game time is stopped although no dialog comes up, so whoever asks for the prompt with true
    // also has to set time going again.
    EXPECT_EQ(w.g.world->time().timeScale(), 0.0);
}

// Follows one banner through its life: the rectangle loads, the standard banner shows without a
// load of its own, it is hidden, and a late failure arrives. The loaded flags must survive the
// last two steps.
TEST(AdControllerBanners, TheRectangleLoadedFirstIsWhatTheStandardBannerShowsAndAHiddenFailureClearsNothing) {
    AdsWorld w(AdsParts{.analytics = false});
    // Half a second is enough for consent to fire and the SDK to be started.
    w.Run(0.5);
    w.controller->ShowMRec();
    w.sdk().events.BannerAdLoadedEvent.Raise();
    EXPECT_TRUE(w.controller->isMRecLoaded);
    // A single loaded report sets both flags although only the rectangle was asked for. This is
    // what lets ShowBanner below skip its load.
    EXPECT_TRUE(w.controller->isBannerLoaded);
    // Counted after the rectangle's own load, so the comparison below sees only what ShowBanner
    // adds.
    const int loads = w.sdk().CallCount("LoadBanner");
    w.controller->ShowBanner();
    EXPECT_EQ(w.sdk().CallCount("LoadBanner"), loads);
    // This is a total for the whole test, so it also shows that neither ShowMRec nor the loaded
    // report called DisplayBanner.
    EXPECT_EQ(w.sdk().CallCount("DisplayBanner"), 1);

    const auto lines = Heard([&] { w.controller->DestroyBannerAd(game::AdController::BannerAdTypes::BANNER); });
    // Despite the method's name the banner is only hidden, and the flag checked next stays true.
    EXPECT_EQ(lines, Lines{"-------- Hiding Banner ad --------"});
    EXPECT_TRUE(w.controller->isBannerLoaded);
    w.sdk().events.BannerAdLoadFailedEvent.Raise(engine::AdError{1, "late"});  // while None
    // A failure that arrives while no banner is up must leave both flags alone; cleared flags
    // would make the next show load again.
    EXPECT_TRUE(w.controller->isBannerLoaded);
    EXPECT_TRUE(w.controller->isMRecLoaded);
}

}  // namespace
