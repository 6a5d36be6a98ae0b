// The grown-ups' check as the desktop and web hosts draw it over the game: its words in the
// game's current language and script, the sums in digits, and the way out only past both.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "game/shell/LanguageManager.h"
#include "host/common/HostOverlay.h"
#include "host/common/InProcessBridge.h"

using namespace vg;

namespace {

// The click positions and the band of words below are worked out from this size.
constexpr int kWide = 576, kHigh = 768;
const char* const kPrivacy = "https://www.brindlefox.example/privacy";

struct GateScreen : ::testing::Test {
    void SetUp() override {
        const char* res = std::getenv("VG_RES_DIR");
        ASSERT_NE(res, nullptr) << "VG_RES_DIR names the built resource tree";
        ge::FileUtils::getInstance()->setResourceRoot(res);
        // No browser may open from a test: nothing is found on an empty PATH.
        ::setenv("PATH", "", 1);
        // The process id keeps test processes running side by side from counting each other's
        // links.
        logPath = testing::TempDir() + "vg_gate_" + std::to_string(::getpid()) + ".log";
        InProcessBridgeConfig config;
        config.logPath = logPath;
        host = new InProcessBridge(config);
        canvas = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(canvas, nullptr);
        renderer = SDL_CreateSoftwareRenderer(canvas);
        ASSERT_NE(renderer, nullptr);
        overlay = new HostOverlay(*host, renderer, kWide, kHigh, true);
    }
    void TearDown() override {
        // TearDown runs even when an ASSERT stopped SetUp halfway, hence the null checks. The
        // order matters: the overlay was given the bridge and the renderer, and the renderer draws
        // into the canvas, so each goes before what it uses.
        delete overlay;
        if (renderer) SDL_DestroyRenderer(renderer);
        if (canvas) SDL_FreeSurface(canvas);
        delete host;
        std::remove(logPath.c_str());
    }
    /// The overlay drawn on black; the rows of the words' band as bytes.
    std::string drawnWords() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        overlay->draw();
        SDL_RenderPresent(renderer);
        // 768 * 0.32 is 245.76, cut to 245, so the band starts at row 215 and covers 60 rows down
        // to 274.
        const int top = int(kHigh * 0.32f) - 30, rows = 60;
        const auto* pixels = static_cast<const char*>(canvas->pixels);
        return std::string(pixels + size_t(top) * canvas->pitch, size_t(rows) * canvas->pitch);
    }
    // Counts the pixels whose red byte is above 128; in RGBA32 red comes first of the four bytes.
    // The cast matters because a plain char may be signed, and bright values would then read as
    // negative.
    static size_t inkIn(const std::string& band) {
        size_t ink = 0;
        for (size_t i = 0; i + 3 < band.size(); i += 4) ink += uint8_t(band[i]) > 128;
        return ink;
    }
    /// A click on the gate's button with that index, as the overlay lays the four out.
    void click(int index) {
        // With 576 across, size is min(115.2, 110) = 110 and gap is (576 - 440) / 5 = 27.2. Button
        // 0 is then centred at x = 82.2, each next one 137.2 further on, and y is 422.4 + 55 =
        // 477.4. A change to the overlay's layout has to be repeated here.
        const float size = std::min(kWide / 5.f, 110.f), gap = (kWide - 4 * size) / 5.f;
        const float x = gap + index * (size + gap) + size / 2, y = kHigh * 0.55f + size / 2;
        overlay->mouseDown(x, y);
        overlay->mouseUp(x, y);
        overlay->tick(1.f / 60.f);
    }
    // Needs a gate on screen, as the pointer is used unchecked.
    int answerIndex() const {
        const ParentalGate* gate = overlay->shownGate();
        for (size_t i = 0; i < gate->getChoices().size(); ++i)
            if (gate->getChoices()[i] == gate->getAnswer()) return int(i);
        return -1;
    }
    // Counts the bridge's log entries for opened links. A log that does not exist yet reads as
    // empty text and gives 0.
    size_t linksOpened() const {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        size_t count = 0;
        for (size_t at = text.str().find("opened "); at != std::string::npos;
             at = text.str().find("opened ", at + 1))
            ++count;
        return count;
    }

    std::string logPath;
    InProcessBridge* host = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    HostOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(GateScreen, SpeaksEachOfTheGamesLanguagesInItsOwnScript) {
    std::set<std::string> bands;
    // Both ends are included. Each language adds its band to the set, and two languages drawn
    // alike would fall together and leave fewer than 13.
    for (LANGUAGE_TYPE language = LANGUAGE_ZHONGWEN; language <= LANGUAGE_DEYU; ++language) {
        LanguageManager::getInstance()->setCurrentLanguage(language);
        overlay->openLink("Privacy policy", kPrivacy);
        ASSERT_NE(overlay->shownGate(), nullptr) << "language " << language;
        const std::string band = drawnWords();
        EXPECT_GT(inkIn(band), 300u) << "language " << language << ": no words drawn";
        bands.insert(band);
        overlay->mouseDown(2.f, 2.f);  // beside the buttons: closed, no wait
        overlay->tick(0.1f);
        ASSERT_EQ(overlay->shownGate(), nullptr);
    }
    EXPECT_EQ(bands.size(), 13u) << "some languages are shown the same words";
    EXPECT_EQ(linksOpened(), 0u);
}

TEST_F(GateScreen, OpensTheLinkOnlyPastBothSumsAndShutsAfterAWrongAnswer) {
    LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_TAIYU);
    overlay->openLink("Privacy policy", kPrivacy);
    ASSERT_NE(overlay->shownGate(), nullptr);
    click(answerIndex());
    ASSERT_NE(overlay->shownGate(), nullptr) << "one sum is not enough";
    EXPECT_EQ(overlay->shownGate()->getSolved(), 1);
    EXPECT_EQ(linksOpened(), 0u);
    // The second sum has its own choices, so the index is looked up again.
    click(answerIndex());
    EXPECT_EQ(overlay->shownGate(), nullptr);
    EXPECT_EQ(linksOpened(), 1u);

    overlay->openLink("Privacy policy", kPrivacy);
    ASSERT_NE(overlay->shownGate(), nullptr);
    // The four choices all differ, so the button after the right one, wrapping from 3 to 0, is
    // sure to be wrong.
    click((answerIndex() + 1) % 4);
    EXPECT_EQ(overlay->shownGate(), nullptr) << "a wrong answer closes the gate";
    overlay->openLink("Privacy policy", kPrivacy);
    EXPECT_EQ(overlay->shownGate(), nullptr) << "and it stays shut a while";
    // 310 ticks of 0.1 s make 31 s, just past the 30 s that a first wrong answer costs.
    for (int frame = 0; frame < 31 * 10; ++frame) overlay->tick(0.1f);
    overlay->openLink("Privacy policy", kPrivacy);
    EXPECT_NE(overlay->shownGate(), nullptr) << "open again after the wait";
    EXPECT_EQ(linksOpened(), 1u);
}
