#pragma once
// A dialog box of wrapped, aligned text in three scripts, and a name typed by the player.

#include <string>

namespace text_dialog {

// What the dialog holds: the name typed so far and whether Enter has confirmed it.
struct DialogState {
    std::string name;
    bool confirmed = false;
};

DialogState& dialog();

// Adds the dialog's screen, starts text input and switches to the screen; attach it to the
// engine's onStart. `titleFont` is a TrueType font file for the title ("" for none: the
// built-in font then draws it).
void startDialog(const char* titleFont);

// Removes the last character (all of its UTF-8 bytes) from `text`.
void eraseLastCharacter(std::string& text);

}  // namespace text_dialog
