#pragma once

#include <functional>
#include <memory>
#include <string>

class TDialogOK;
class TDialogTextInput;
class TDialogYesNo;

// The front end's message, question and name-entry dialogs, made the same way wherever they open: the game's
// panel pictures, the main button font, and name checks that match the player list's.

// A message in red on the error panel; its OK sits 30 pixels lower than usual.
std::shared_ptr<TDialogOK> MakeErrorDialog(const std::string& message);
// A yes/no question in black, centred.
std::shared_ptr<TDialogYesNo> MakeYesNoDialog(const std::string& question);
// The name prompt of a first start: no Cancel, at most ten characters, the player list's banned characters; a
// name that cannot be a file name or that already has a profile is refused with the reason shown.
std::shared_ptr<TDialogTextInput> MakeNameEntry();
// "" when the name may be a new player's, else the reason shown to the player. exists says whether a profile of
// that name is on disk.
std::string NewPlayerNameProblem(const std::string& name, const std::function<bool(const std::string&)>& exists);
