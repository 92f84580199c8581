#include "viewer/ui/SaveDrawingWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <array>

#include "platform/Files.h"
#include "platform/QtConvert.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

using K = ControlKind;

// The rows both windows share; each window adds its formats, and the movie its steps.
constexpr ControlRow kCommonRows[] = {
    {"Label1", K::Label, "File name:", 120, 150, 1080, 255},
    {"TxtFile", K::TextBox, "", 1200, 120, 3975, 315},
    {"Frame2", K::Frame, "Background", 2760, 540, 2415, 975},
    {"OptBlack", K::Option, "Black", 120, 300, 2000, 255, Resize::Stays, "Frame2"},
    {"OptWhite", K::Option, "White", 120, 600, 2000, 255, Resize::Stays, "Frame2"},
    {"Label2", K::Label, "Width:", 120, 1710, 700, 255},
    {"TxtWidth", K::TextBox, "", 840, 1680, 900, 315},
    {"Label3", K::Label, "Height:", 1920, 1710, 700, 255},
    {"TxtHeight", K::TextBox, "", 2640, 1680, 900, 315},
    {"Label4", K::Label, "pixels", 3660, 1710, 900, 255},
};

constexpr ControlRow kPictureOnlyRows[] = {
    {"Frame1", K::Frame, "Format", 120, 540, 2415, 975},
    {"OptFormat1", K::Option, "PNG picture", 120, 300, 2000, 255, Resize::Stays, "Frame1"},
    {"OptFormat2", K::Option, "SVG drawing", 120, 600, 2000, 255, Resize::Stays, "Frame1"},
    {"CmdSave", K::Button, "&Save", 2400, 2280, 1335, 375},
    {"CmdCancel", K::Button, "&Cancel", 3840, 2280, 1335, 375},
};

constexpr ControlRow kMovieOnlyRows[] = {
    {"Frame1", K::Frame, "Format", 120, 540, 2415, 975},
    {"OptFormat1", K::Option, "MP4 (H.264)", 120, 300, 2000, 255, Resize::Stays, "Frame1"},
    {"OptFormat2", K::Option, "Animated GIF", 120, 600, 2000, 255, Resize::Stays, "Frame1"},
    {"Frame3", K::Frame, "Steps", 120, 2160, 2415, 1335},
    {"Label5", K::Label, "From:", 120, 330, 900, 255, Resize::Stays, "Frame3"},
    {"TxtFrom", K::TextBox, "", 1080, 300, 900, 315, Resize::Stays, "Frame3"},
    {"Label6", K::Label, "To:", 120, 660, 900, 255, Resize::Stays, "Frame3"},
    {"TxtTo", K::TextBox, "", 1080, 630, 900, 315, Resize::Stays, "Frame3"},
    {"Label7", K::Label, "Skip:", 120, 990, 900, 255, Resize::Stays, "Frame3"},
    {"TxtSkip", K::TextBox, "", 1080, 960, 900, 315, Resize::Stays, "Frame3"},
    {"Frame4", K::Frame, "Order", 2760, 2160, 2415, 1335},
    {"OptOnce", K::Option, "Once", 120, 300, 2000, 255, Resize::Stays, "Frame4"},
    {"OptLoop", K::Option, "Loop", 120, 630, 2000, 255, Resize::Stays, "Frame4"},
    {"OptPong", K::Option, "Ping-pong", 120, 960, 2000, 255, Resize::Stays, "Frame4"},
    {"Label8", K::Label, "Cycles:", 120, 3690, 900, 255},
    {"TxtCycles", K::TextBox, "", 1080, 3660, 900, 315},
    {"Label9", K::Label, "Frames a second:", 2160, 3690, 1755, 255},
    {"TxtFps", K::TextBox, "", 4020, 3660, 900, 315},
    {"CmdSave", K::Button, "&Save", 2400, 4200, 1335, 375},
    {"CmdCancel", K::Button, "&Cancel", 3840, 4200, 1335, 375},
};

template <std::size_t A, std::size_t B>
constexpr std::array<ControlRow, A + B> Joined(const ControlRow (&a)[A], const ControlRow (&b)[B]) {
  std::array<ControlRow, A + B> rows{};
  for (std::size_t i = 0; i < A; ++i) rows[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) rows[A + i] = b[i];
  return rows;
}

constexpr auto kPictureRows = Joined(kCommonRows, kPictureOnlyRows);
constexpr auto kMovieRows = Joined(kCommonRows, kMovieOnlyRows);

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

SaveDrawingWindow::SaveDrawingWindow(Kind kind, const PictureForm& picture, const MovieForm& movie,
                                     Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), kind_(kind), dialogs_(dialogs) {
  const bool isMovie = kind == Kind::Movie;
  setObjectName(isMovie ? "FrmSaveMovie" : "FrmSavePicture");
  setWindowTitle(Q(isMovie ? kSaveMovieCaption : kSavePictureCaption));
  setModal(true);
  PaintBackground(this);
  SizeWindowTwips(this, 5400, isMovie ? 4770 : 2850);

  const WindowControls controls(this, isMovie ? std::span<const ControlRow>(kMovieRows)
                                              : std::span<const ControlRow>(kPictureRows));
  saveButton_ = controls.Get<QPushButton>("CmdSave");
  saveButton_->setDefault(true);
  cancelButton_ = controls.Get<QPushButton>("CmdCancel");
  cancelButton_->setAutoDefault(false);

  const auto set = [this](const char* name, const std::string& text) {
    Box(name)->setText(Q(text));
  };
  if (isMovie) {
    set("TxtFile", movie.fileName);
    set("TxtWidth", movie.width);
    set("TxtHeight", movie.height);
    set("TxtFrom", movie.from);
    set("TxtTo", movie.to);
    set("TxtSkip", movie.skip);
    set("TxtCycles", movie.cycles);
    set("TxtFps", movie.fps);
    Option(movie.format == MovieFormat::Mp4 ? "OptFormat1" : "OptFormat2")->setChecked(true);
    Option(movie.background == kWhite ? "OptWhite" : "OptBlack")->setChecked(true);
    const char* order = movie.order == MovieOrder::Once   ? "OptOnce"
                        : movie.order == MovieOrder::Loop ? "OptLoop"
                                                          : "OptPong";
    Option(order)->setChecked(true);
    // A single pass has no cycles to count.
    const auto cyclesFollowOrder = [this] {
      Box("TxtCycles")->setEnabled(!Option("OptOnce")->isChecked());
    };
    cyclesFollowOrder();
    for (const char* name : {"OptOnce", "OptLoop", "OptPong"})
      connect(Option(name), &QRadioButton::toggled, this, cyclesFollowOrder);
  } else {
    set("TxtFile", picture.fileName);
    set("TxtWidth", picture.width);
    set("TxtHeight", picture.height);
    Option(picture.format == PictureFormat::Png ? "OptFormat1" : "OptFormat2")->setChecked(true);
    Option(picture.background == kWhite ? "OptWhite" : "OptBlack")->setChecked(true);
  }
  for (const char* name : {"OptFormat1", "OptFormat2"}) {
    connect(Option(name), &QRadioButton::toggled, this, [this](bool on) {
      if (on) OnFormatChosen();
    });
  }
  connect(saveButton_, &QPushButton::clicked, this, [this] { OnSave(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* SaveDrawingWindow::Box(const char* name) const {
  return findChild<QLineEdit*>(QString::fromLatin1(name));
}

QRadioButton* SaveDrawingWindow::Option(const char* name) const {
  return findChild<QRadioButton*>(QString::fromLatin1(name));
}

void SaveDrawingWindow::OnFormatChosen() {
  const bool first = Option("OptFormat1")->isChecked();
  const char* extension =
      kind_ == Kind::Movie ? (first ? ".mp4" : ".gif") : (first ? ".png" : ".svg");
  QLineEdit* file = Box("TxtFile");
  file->setText(Q(ReplaceExtension(Text(file), extension)));
}

PictureForm SaveDrawingWindow::PictureFormNow() const {
  PictureForm f;
  f.fileName = Text(Box("TxtFile"));
  f.width = Text(Box("TxtWidth"));
  f.height = Text(Box("TxtHeight"));
  f.format = Option("OptFormat1")->isChecked() ? PictureFormat::Png : PictureFormat::Svg;
  f.background = Option("OptWhite")->isChecked() ? kWhite : kBlack;
  return f;
}

MovieForm SaveDrawingWindow::MovieFormNow() const {
  MovieForm f;
  f.fileName = Text(Box("TxtFile"));
  f.width = Text(Box("TxtWidth"));
  f.height = Text(Box("TxtHeight"));
  f.format = Option("OptFormat1")->isChecked() ? MovieFormat::Mp4 : MovieFormat::Gif;
  f.background = Option("OptWhite")->isChecked() ? kWhite : kBlack;
  if (kind_ != Kind::Movie) return f;
  f.from = Text(Box("TxtFrom"));
  f.to = Text(Box("TxtTo"));
  f.skip = Text(Box("TxtSkip"));
  f.cycles = Text(Box("TxtCycles"));
  f.fps = Text(Box("TxtFps"));
  f.order = Option("OptOnce")->isChecked()   ? MovieOrder::Once
            : Option("OptLoop")->isChecked() ? MovieOrder::Loop
                                             : MovieOrder::PingPong;
  return f;
}

std::string SaveDrawingWindow::PathNow() const {
  std::string path;
  if (kind_ == Kind::Movie) {
    MovieFormat format{};
    ResolveMovieName(MovieFormNow(), path, format);
  } else {
    PictureFormat format{};
    ResolvePictureName(PictureFormNow(), path, format);
  }
  return path;
}

void SaveDrawingWindow::OnSave() {
  const std::string problem = check_ ? check_() : std::string();
  if (!problem.empty()) {
    dialogs_.Warn(problem);
    return;
  }
  const std::string path = PathNow();
  if (FileExists(path) && !dialogs_.AskYesNo(ReplaceQuestion(path), {}, Answer::No)) return;
  accept();
}

}  // namespace quorvel
