/*
 * Reads the coin and gem balances from GameConstants and writes them, shortened, to two labels.
 * UpdateCurrencyText is the path for both the first showing in Start and later refreshes:
 * GameConstants stores a changed balance, then finds this display and calls it. The number
 * formatting keeps no state and works on decimal digits as text, so that rounding follows what is
 * printed and not the binary value.
 */
#include "game/progress/CurrencyManager.h"

#include <array>
#include <charconv>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"

namespace game {
namespace {

// The quotient with at most two decimals. Like the designers' number pattern it first takes the
// value to seven significant digits and then rounds half away from zero at the second decimal, so
// that 1.005 (stored a hair below) still reads 1.01. The quotient here is always 1 to 1000.
std::string TwoDecimals(float value) {
    // Six decimals in scientific form give the seven significant digits; to_chars ignores the
    // locale, so the dot sits at index 1.
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 6);
    const std::string sci(buf.data(), res.ptr);  // "d.dddddde+XX"
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);  // seven digits
    const int exponent = std::stoi(sci.substr(e + 1));
    // For 1.234 the exponent is 0, so one integer digit plus two decimals keeps 3 of "1234000";
    // the digit at index 3 is '4' and the result is 1.23.
    const int intDigits = exponent + 1;
    const std::size_t keep = static_cast<std::size_t>(intDigits + 2);
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // The carry runs left through nines. For 999.999 the kept "99999" becomes "00000" and
            // gains a leading '1'.
            int i = static_cast<int>(keep) - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i < 0) digits.insert(digits.begin(), '1');
            else ++digits[i];
        }
    }
    // Counting from the end stays right after a carry has lengthened the string: "100000" splits
    // into "1000" and "00", and with the zeros dropped reads 1000.
    const std::size_t split = digits.size() - 2;
    std::string out = digits.substr(0, split);
    std::string decimals = digits.substr(split);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) out += "." + decimals;
    return out;
}

}  // namespace

// The unit is chosen before rounding, so 999,999 reads "1000K" and 1,000,000 reads "1M". Negative
// numbers fall through to the plain form.
std::string CurrencyManager::FormatNumber(int number) {
    if (number >= 1'000'000'000) return TwoDecimals(static_cast<float>(number) / 1e9f) + "B";
    if (number >= 1'000'000) return TwoDecimals(static_cast<float>(number) / 1e6f) + "M";
    if (number >= 1'000) return TwoDecimals(static_cast<float>(number) / 1e3f) + "K";
    return std::to_string(number);
}

void CurrencyManager::Awake() { RegisterOrDestroySelf(*this, instance, /*topLevel=*/true); }

void CurrencyManager::Start() {
    if (!coinsText.Get()) engine::Log::Error(Describe() + ": coinsText is not set; the coin balance isn't shown");
    if (!gemsText.Get()) engine::Log::Error(Describe() + ": gemsText is not set; the gem balance isn't shown");
    UpdateCurrencyText();
}

// Takes no amount but reads the store again, so a caller must write the new balance first.
void CurrencyManager::UpdateCurrencyText() {
    coinsAmount = GameConstants::GetCoins();
    gemsAmount = GameConstants::GetGems();
    SetText(coinsText, FormatNumber(coinsAmount));
    SetText(gemsText, FormatNumber(gemsAmount));
}

void CurrencyManager::ShowSideButtons() {
    SetActive(sideButtonParent, true);
}

void CurrencyManager::HideSideButtons() {
    SetActive(sideButtonParent, false);
}

void CurrencyManager::IncreaseTimeByReward() { engine::Log::Info("Increase Time"); }
void CurrencyManager::IncreaseMagnetPowerByRewarded() { engine::Log::Info("Increase Magnet"); }
void CurrencyManager::IncreaseSpeedByRewarded() { engine::Log::Info("Increase Speed"); }

void CurrencyManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "gemsText", gemsText);
    engine::Field(v, "coinsText", coinsText);
    engine::Field(v, "sideButtonParent", sideButtonParent);
}

void CurrencyManager::Methods(engine::MethodVisitor& m) {
    m.Method("UpdateCurrencyText", [this] { UpdateCurrencyText(); });
    m.Method("ShowSideButtons", [this] { ShowSideButtons(); });
    m.Method("HideSideButtons", [this] { HideSideButtons(); });
    m.Method("IncreaseTimeByReward", [this] { IncreaseTimeByReward(); });
    m.Method("IncreaseMagnetPowerByRewarded", [this] { IncreaseMagnetPowerByRewarded(); });
    m.Method("IncreaseSpeedByRewarded", [this] { IncreaseSpeedByRewarded(); });
}

}  // namespace game
