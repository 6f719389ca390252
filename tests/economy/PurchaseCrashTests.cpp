// A money purchase survives the game being killed at any moment: started again on the same data
// folder, the game grants the pack's gems exactly once (or not at all when the store had not been
// paid yet) and confirms the purchase to the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "core/items/Inventory.h"
#include "economy/PremiumShop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "services/Purchaser.h"
#include "support/FoundFixture.h"

namespace {

constexpr int kPackGems = 120;  // two lines: 100 and 20
constexpr std::int64_t kBoughtMarker = -1;

struct Game {
    FoundCatalogue catalogue;
    PremiumItem pack;
    Inventory* inventory = nullptr;
    Purchaser* purchaser = nullptr;

    // The desktop platform on `dir`, the inventory, the shop with its gem pack and the adapter.
    explicit Game(const std::string& dir) {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::ResetForTests();
        platform::Platform::InstallDesktop(dir);
        pack.id = "gem_pack";
        pack.items = {ItemAmountPair::Make(catalogue.gems, 100), ItemAmountPair::Make(catalogue.gems, 20)};
        pack.isCashItem = true;
        pack.productID = "test.gems";
        pack.maxPurchase = 0;
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        auto* shopObject = engine::GameObject::Create("Premium Shop");
        shopObject->SetActive(false);
        shopObject->AddComponent<PremiumShop>()->items = {&pack};
        shopObject->SetActive(true);
        purchaser = engine::GameObject::Create("Purchaser")->AddComponent<Purchaser>();
    }
    static void Frame() { engine::Engine::StepFrames(1, 1.0f / 60.0f); }
};

void Report(int fd, std::int64_t value) {
    if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(3);
}

// The first run: buys the pack once the store is ready and reports every frame, until killed.
[[noreturn]] void BuyingChild(const std::string& dir, int fd) {
    Game game(dir);
    bool bought = false;
    for (std::int64_t frame = 0;; ++frame) {
        Game::Frame();
        if (!bought && Purchaser::IsInitialized()) {
            game.purchaser->BuyProduct("test.gems");
            bought = true;
            Report(fd, kBoughtMarker);
        }
        Report(fd, frame);
        if (frame > 100000) ::_exit(4);
    }
}

// The restart: runs until the store has nothing open, then reports the gems, whether the store
// had kept a paid purchase when the game started, and what is still open.
[[noreturn]] void RestartChild(const std::string& dir, int fd) {
    Game game(dir);
    const bool keptPaid = !platform::Platform::Purchases().PendingPurchases().empty();
    Game::Frame();  // the inventory loads its saved counts; the store is not ready yet
    const int gemsBefore = game.inventory->GetItemCount(game.catalogue.gems);
    for (int frame = 0; frame < 240; ++frame) Game::Frame();
    Report(fd, game.inventory->GetItemCount(game.catalogue.gems));
    Report(fd, keptPaid ? 1 : 0);
    Report(fd, gemsBefore);
    Report(fd, static_cast<std::int64_t>(platform::Platform::Purchases().PendingPurchases().size()));
    ::_exit(0);
}

}  // namespace

TEST(PurchaseCrash, KilledAtAnyMomentOfAMoneyPurchaseTheGemsComeExactlyOnce) {
    std::mt19937 rng(38);
    int paidRounds = 0, grantedBeforeKill = 0;
    for (int round = 0; round < 36; ++round) {
        std::string pattern = (std::filesystem::temp_directory_path() / "klonders-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const std::string dir = pattern;

        // Around the payment (a second of store time after the purchase starts), frame by frame,
        // and now and then mid-frame.
        const int killAfter = 52 + round % 18;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            BuyingChild(dir, fds[1]);
        }
        ::close(fds[1]);
        std::int64_t v = 0;
        int sinceBought = -1;
        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            if (v == kBoughtMarker)
                sinceBought = 0;
            else if (sinceBought >= 0 && ++sinceBought >= killAfter)
                break;
        }
        if (round % 3 == 1) ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        ASSERT_EQ(::pipe(fds), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RestartChild(dir, fds[1]);
        }
        ::close(fds[1]);
        std::int64_t gems = -1, keptPaid = -1, gemsBefore = -1, open = -1;
        ASSERT_EQ(::read(fds[0], &gems, sizeof gems), static_cast<ssize_t>(sizeof gems)) << "round " << round;
        ASSERT_EQ(::read(fds[0], &keptPaid, sizeof keptPaid), static_cast<ssize_t>(sizeof keptPaid));
        ASSERT_EQ(::read(fds[0], &gemsBefore, sizeof gemsBefore), static_cast<ssize_t>(sizeof gemsBefore));
        ASSERT_EQ(::read(fds[0], &open, sizeof open), static_cast<ssize_t>(sizeof open));
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);

        const bool paid = keptPaid == 1 || gemsBefore > 0;
        EXPECT_EQ(gems, paid ? kPackGems : 0)
            << "round " << round << " (killed " << killAfter << " frames on)";
        EXPECT_EQ(open, 0) << "round " << round;
        paidRounds += paid;
        grantedBeforeKill += gemsBefore > 0;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The kills landed before the payment, between payment and grant, and after the grant.
    EXPECT_GT(paidRounds, 0);
    EXPECT_LT(paidRounds, 36);
    EXPECT_GT(grantedBeforeKill, 0);
    EXPECT_LT(grantedBeforeKill, paidRounds);
}
