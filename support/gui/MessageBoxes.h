#pragma once
// The module's message boxes. Each shows its text as it is given, already translated and filled
// (it is never translated again), as plain text, with CR LF as a line break; its buttons read
// «ОК», «Да», «Нет», each through the translator. A box runs through ExecModal, or goes to the
// handler a test has set in its place (tests/gui/BoxAnswers.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QMessageBox;

enum class MsgIcon : std::uint8_t { Stop, Warning, Exclamation, Question };
enum class MsgButtons : std::uint8_t { Ok, YesNo };

// The buttons' results, as the platform's message box returns them.
inline constexpr int IDOK = 1, IDYES = 6, IDNO = 7;

// The title of the platform's own warning dialog, which the cutter dialog keeps.
inline constexpr const char* WarningCaption = "Warning";

struct MessageBoxRequest {
    std::string Caption;
    std::string Text;
    MsgIcon Icon = MsgIcon::Stop;
    MsgButtons Buttons = MsgButtons::Ok;
    bool Centred = false; // on the screen, else over the active window
};

// Shows the box and returns the button pressed (IDOK, IDYES or IDNO; IDNO when a Yes/No box is
// closed otherwise).
int ShowMessageBox(const MessageBoxRequest& box);
// A box titled `MsgCaption` with an OK button.
int MsgBox(std::string_view text, MsgIcon icon);
// The platform's warning dialog: its own title, the warning icon, an OK button.
int WarningDlg(std::string_view text);

// The box as the module shows it, before it is run (for tests of the box itself).
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& box);

// Tests answer boxes here instead of showing them; an empty handler shows them again.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
