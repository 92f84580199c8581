// The text viewer window on the offscreen platform: its layout, what its buttons, Esc and the
// window frame do to ContinueReading, and the whole road of a file shown chunk by chunk.
#include "mopac/ui/TextViewerWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "mopac/MopacTestSupport.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

TEST(TextViewerWindow, DesignValues) {
  bool continueReading = true;
  TextViewerWindow form(continueReading);
  EXPECT_EQ(form.windowTitle(), "QUORVEL File Viewer");
  EXPECT_EQ(form.size(), QSize(584, 429));
  EXPECT_EQ(form.pos(), QPoint(21, 32));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 255, 224));
  EXPECT_TRUE(form.isModal());

  EXPECT_EQ(form.TextBox()->geometry(), QRect(8, 8, 569, 377));
  EXPECT_EQ(form.TextBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(form.TextBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form.TextBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // A fixed-pitch face, so the columns of a MOPAC listing line up.
  const QFontMetrics metrics(form.TextBox()->font());
  EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
  EXPECT_DOUBLE_EQ(form.TextBox()->font().pointSizeF(), 8.25);

  EXPECT_EQ(form.ContinueButton()->text(), "&Continue Reading File");
  EXPECT_EQ(form.ContinueButton()->geometry(), QRect(56, 392, 193, 33));
  EXPECT_TRUE(form.ContinueButton()->isDefault());
  EXPECT_EQ(form.StopButton()->text(), "&Stop Reading File and Close");
  EXPECT_EQ(form.StopButton()->geometry(), QRect(312, 392, 201, 33));
  EXPECT_FALSE(form.StopButton()->isDefault());
}

TEST(TextViewerWindow, ChunkShowsWithoutCarriageReturns) {
  bool continueReading = true;
  TextViewerWindow form(continueReading);
  form.SetChunk("first line\r\nsecond\r\n", false);
  EXPECT_EQ(form.TextBox()->toPlainText(), "first line\nsecond\n");
  EXPECT_EQ(form.TextBox()->document()->blockCount(), 3);
  EXPECT_FALSE(form.ContinueButton()->isEnabled());
  form.SetChunk("x\r\n", true);
  EXPECT_TRUE(form.ContinueButton()->isEnabled());
}

TEST(TextViewerWindow, WaysOfLeavingTheWindow) {
  struct Case {
    const char* what;
    std::function<void(TextViewerWindow&)> leave;
    bool continueReading;
  };
  const Case cases[] = {
      {"Continue button", [](TextViewerWindow& f) { f.ContinueButton()->click(); }, true},
      {"Enter picks Continue", [](TextViewerWindow& f) { PressKey(&f, Qt::Key_Return); }, true},
      {"Stop button", [](TextViewerWindow& f) { f.StopButton()->click(); }, false},
      {"Esc is Stop", [](TextViewerWindow& f) { PressKey(&f, Qt::Key_Escape); }, false},
      {"window frame leaves the flag as it was", [](TextViewerWindow& f) { f.close(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool continueReading = true;
    TextViewerWindow form(continueReading);
    form.SetChunk("text\r\n", true);
    form.show();
    QApplication::processEvents();
    c.leave(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(continueReading, c.continueReading);
  }
}

// Runs `act` on each modal TextViewerWindow as it appears, and records its text and button state.
// Any window beyond the acts is stopped, so a fault cannot leave the test waiting.
class ModalDriver {
 public:
  struct Seen {
    QString text;
    bool continueEnabled;
  };
  std::vector<Seen> seen;

  explicit ModalDriver(std::vector<std::function<void(TextViewerWindow&)>> acts)
      : acts_(std::move(acts)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }

 private:
  void Poll() {
    auto* form = qobject_cast<TextViewerWindow*>(QApplication::activeModalWidget());
    if (!form || form == last_ || !form->isVisible()) return;
    last_ = form;
    seen.push_back({form->TextBox()->toPlainText(), form->ContinueButton()->isEnabled()});
    const std::size_t i = seen.size() - 1;
    if (i < acts_.size()) {
      acts_[i](*form);
    } else {
      form->StopButton()->click();
    }
  }

  std::vector<std::function<void(TextViewerWindow&)>> acts_;
  QTimer timer_;
  // Each chunk's window may be made at the address of the one before, so a pointer that
  // clears itself tells them apart.
  QPointer<TextViewerWindow> last_;
};

class TextViewerRoad : public test::ScratchDir {};

TEST_F(TextViewerRoad, ContinueThenStop) {
  std::string text;
  for (int i = 1; i <= 6; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string path = Write("six.txt", text);
  ScriptedDialogs dialogs;
  const auto clickContinue = [](TextViewerWindow& f) { f.ContinueButton()->click(); };
  const auto clickStop = [](TextViewerWindow& f) { f.StopButton()->click(); };
  ModalDriver driver({clickContinue, clickStop});
  // Each "line N" counts 6 characters: two lines reach the limit of 12.
  EXPECT_EQ(ShowTextFileInWindow(path, 12, dialogs), TextViewOutcome::Done);
  ASSERT_EQ(driver.seen.size(), 2u);
  EXPECT_EQ(driver.seen[0].text, "line 1\nline 2\n");
  EXPECT_EQ(driver.seen[1].text, "line 3\nline 4\n");
  EXPECT_TRUE(driver.seen[1].continueEnabled);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TextViewerRoad, ClosingTheFrameShowsTheNextChunk) {
  const std::string path = Write("three.txt", "aaaa\nbbbb\ncc\n");
  ScriptedDialogs dialogs;
  const auto closeFrame = [](TextViewerWindow& f) { f.close(); };
  ModalDriver driver({closeFrame, closeFrame, closeFrame});
  ShowTextFileInWindow(path, 4, dialogs);
  ASSERT_EQ(driver.seen.size(), 3u);
  EXPECT_EQ(driver.seen[2].text, "cc\n");
  EXPECT_FALSE(driver.seen[2].continueEnabled);
}

}  // namespace
}  // namespace quorvel
