#pragma once
// Message boxes and prompts shown as real modal Qt dialogs. The boxes are built by plain
// functions so their icon, buttons, default and title can be checked without showing them.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/Dialogs.h"

class QInputDialog;
class QMessageBox;

namespace quorvel {

// The caption used when a message or prompt has no title of its own.
inline constexpr const char* kProgramName = "QUORVEL";

// A message box for the request, not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request, QWidget* parent);
// The answer a finished box gives: the button that was clicked, or, when the box was closed
// without one, the safe choice (No, Cancel, or Ok for a plain message).
Answer AnswerOf(const QMessageBox& box, MessageButtons buttons);

// A single-line input dialog with OK and Cancel, not yet shown.
std::unique_ptr<QInputDialog> BuildPromptDialog(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText, QWidget* parent);

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  // The window the boxes are centred on and modal to. Held weakly: a window that is closed and
  // deleted leaves the boxes without a parent instead of with a dangling one.
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* Parent() const { return parent_; }

  Answer Message(const MessageRequest& request) override;
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace quorvel
