/*
 * Follows purchases through the fake store, from initialisation to confirmation, across restarts
 * and failures. Requests are answered later, inside Pump, by calls on a Listener; Recorder writes
 * those calls down in order and leaves purchases pending. A store made with a DataFolder keeps its
 * pending purchases there, so a second store on the same folder stands for the next start of the
 * game. DecimalAmount, used for prices, is checked on its own.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/util/Log.h"
#include "platform/FakePurchases.h"

using namespace platform;
using Reason = Purchases::FailureReason;

namespace {

// A listener that keeps every purchase pending (as the game's adapter does) and records calls.
struct Recorder {
    std::vector<std::string> calls;
    // The callbacks capture this, so the Recorder must not move or end while the store may still
    // call them.
    Purchases::Listener Listener() {
        return {[this] { calls.push_back("initialized"); },
                [this](Purchases::InitFailureReason r) {
                    calls.push_back(std::string("init failed ") + Purchases::InitFailureName(r));
                },
                [this](const Purchases::Product& p, const Purchases::Purchase&) {
                    calls.push_back("process " + p.id);
                    // The purchase stays in the store's pending list until ConfirmPendingPurchase.
                    return Purchases::ProcessResult::Pending;
                },
                [this](const Purchases::Product& p, Reason r) {
                    calls.push_back("failed " + p.id + " " + Purchases::FailureName(r));
                }};
    }
};

void PumpFew(Purchases& p) {
    for (int i = 0; i < 5; ++i) p.Pump(0.016);
}

}  // namespace

TEST(Purchases, UnconfirmedPurchasesSurviveARestartAndComeAgain) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    const std::vector<std::string> ids{"gems_100", "gems_500"};
    {
        FakePurchases store(folder);
        Recorder rec;
        // The price pair is digits and decimal places: {19900, 2} is 199.00.
        store.SetCatalogue({{"gems_100", "PHP 49.00", {4900, 2}, "PHP", "100 Gems", true},
                            {"gems_500", "PHP 199.00", {19900, 2}, "PHP", "500 Gems", true}});
        store.Initialize(ids, rec.Listener());
        store.InitiatePurchase("gems_100");  // before initialisation: refused
        PumpFew(store);
        ASSERT_TRUE(store.IsInitialized());
        EXPECT_EQ(store.FindProduct("gems_500")->localizedPrice.ToString(), "199.00");
        store.InitiatePurchase("gems_100");
        store.InitiatePurchase("gems_500");
        store.InitiatePurchase("gems_100");  // one open purchase per product
        store.InitiatePurchase("unknown");
        PumpFew(store);
        // The early refusal is heard after "initialized", since it too waits for a pump.
        EXPECT_EQ(rec.calls, (std::vector<std::string>{"initialized", "failed gems_100 PurchasingUnavailable",
                                                       "process gems_100", "process gems_500",
                                                       "failed gems_100 ExistingPurchasePending",
                                                       "failed unknown ProductUnavailable"}));
        ASSERT_EQ(store.PendingPurchases().size(), 2u);
        EXPECT_TRUE(store.ConfirmPendingPurchase("gems_500"));
        // The first call removed it, so there is nothing left to confirm.
        EXPECT_FALSE(store.ConfirmPendingPurchase("gems_500"));
    }
    // The game quit before granting gems_100: the next start delivers it again.
    FakePurchases again(folder);
    Recorder rec;
    // Already read from the folder in the constructor, before Initialize; the listener hears of it
    // after "initialized".
    ASSERT_EQ(again.PendingPurchases().size(), 1u);
    again.Initialize(ids, rec.Listener());
    PumpFew(again);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"initialized", "process gems_100"}));
    EXPECT_TRUE(again.ConfirmPendingPurchase("gems_100"));
    FakePurchases third(folder);
    // Empty only if the confirmation above also reached the folder.
    EXPECT_TRUE(third.PendingPurchases().empty());
}

TEST(Purchases, InitialisationOutcomesFailedPurchasesAndReceiptChecks) {
    {
        FakePurchases store;
        Recorder rec;
        store.ScriptInit(FakePurchases::InitScript::Fail, Purchases::InitFailureReason::AppNotKnown);
        store.Initialize({"gems_100"}, rec.Listener());
        PumpFew(store);
        EXPECT_FALSE(store.IsInitialized());
        EXPECT_EQ(rec.calls, std::vector<std::string>{"init failed AppNotKnown"});
    }
    FakePurchases store;
    Recorder rec;
    store.ScriptInit(FakePurchases::InitScript::Late);
    store.Initialize({"gems_100"}, rec.Listener());
    PumpFew(store);
    // A late start does not end by pumping alone; FinishLate has to release it, and a pump then
    // reports it.
    EXPECT_TRUE(rec.calls.empty());
    store.FinishLate();
    PumpFew(store);
    ASSERT_TRUE(store.IsInitialized());

    store.ScriptPurchase(false, Reason::UserCancelled);
    store.InitiatePurchase("gems_100");
    PumpFew(store);
    EXPECT_EQ(rec.calls.back(), "failed gems_100 UserCancelled");
    EXPECT_TRUE(store.PendingPurchases().empty());

    // A receipt that lacks the word Store in quotes is refused: the listener hears a failure and
    // nothing stays pending.
    store.SetReceiptValidator(
        [](const Purchases::Purchase& p) { return p.receipt.find("\"Store\"") != std::string::npos; });
    store.ScriptPurchase(true, Reason::Unknown, "forged");
    store.InitiatePurchase("gems_100");
    PumpFew(store);
    EXPECT_EQ(rec.calls.back(), "failed gems_100 SignatureInvalid");
    EXPECT_TRUE(store.PendingPurchases().empty());
    // A script covers one purchase, so "forged" is no longer in use here.
    store.InitiatePurchase("gems_100");  // the store's own receipt passes
    PumpFew(store);
    EXPECT_EQ(rec.calls.back(), "process gems_100");
}

TEST(Purchases, UnreadablePendingFileIsKeptAsideNotLost) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    ASSERT_TRUE(folder.WriteAllText(Purchases::kPendingFile, "{\"purchases\": [ {\"productId\""));
    engine::Log::ClearEntries();
    FakePurchases store(folder);
    EXPECT_TRUE(store.PendingPurchases().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "unreadable"));
    auto files = folder.List("purchases");
    // The unreadable file now has a new name, which leaves the pending file's own name free.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("pending-unreadable-", 0), 0u);
}

TEST(DecimalAmount, ParsesAndPrintsExactly) {
    // The decimal places are kept as written: 0.99 is 99 with two places, 120 has none, and -1.50
    // keeps its last zero.
    EXPECT_EQ(DecimalAmount::Parse("0.99")->ToString(), "0.99");
    EXPECT_EQ(DecimalAmount::Parse("120")->ToString(), "120");
    EXPECT_EQ(DecimalAmount::Parse("-1.50")->ToString(), "-1.50");
    EXPECT_DOUBLE_EQ(DecimalAmount::Parse("49.00")->ToDouble(), 49.0);
    // The last one, close to 1e20, is more than 64 bits can hold.
    for (const char* bad : {"", ".", "1.2.3", "abc", "1e5", "99999999999999999999"})
        EXPECT_FALSE(DecimalAmount::Parse(bad).has_value()) << bad;
}
