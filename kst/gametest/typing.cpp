// Runner steps that type text, as a player's keyboard and input method would.

#include <utility>

#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace kst::gametest {

namespace {

constexpr const char* NOT_STARTED = "text input is not started: the game never called startTextInput";

// Runs `action` once when text input is on, else fails.
Step whileTyping(std::string description, std::function<void()> action) {
    return {std::move(description), NOT_STARTED, [action = std::move(action)] {
                if (!textInputActive()) return STEP_FAILED;
                action();
                return STEP_DONE;
            }};
}

}  // namespace

Step typeText(std::string text) {
    return whileTyping("type \"" + text + "\"", [text] { headless::typeText(text.c_str()); });
}

Step composeText(std::string text) {
    return whileTyping("compose \"" + text + "\"", [text] { headless::composeText(text.c_str()); });
}

}  // namespace kst::gametest
