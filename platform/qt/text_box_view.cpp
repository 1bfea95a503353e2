#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/qt/control_views.h"

namespace vb::qt {
namespace {

// Typing at the end of the text goes through the text box itself (KeyPress, MaxLength, then
// Change); any other edit (a key in the middle, delete, paste) is made by the editor and handed
// to the box as its new text, which runs Change as well.
class TextBoxView : public ControlView {
 public:
  TextBoxView(TextBox& box, QWidget* parent) : ControlView(box), box_(box) {
    if (box.MultiLine()) {
      auto* w = new QPlainTextEdit(parent);
      QObject::connect(w, &QPlainTextEdit::textChanged, w, [this] { EditorChanged(); });
      Adopt(w);
      RouteInput(w->viewport());
    } else {
      auto* w = new QLineEdit(parent);
      w->setFrame(true);
      QObject::connect(w, &QLineEdit::textEdited, w, [this](const QString&) { EditorChanged(); });
      Adopt(w);
    }
    SyncAll();
  }

  bool KeepsNativeMouse() const override { return true; }

  bool KeyPressed(QKeyEvent& event) override {
    const int ascii = KeyAscii(event);
    if (ascii == 0) return false;
    // Ctrl+A, Ctrl+C, Ctrl+V, Enter and Escape: KeyPress hears them, the editor acts on them.
    if (ascii < 32 && ascii != 8 && !(ascii == 13 && box_.MultiLine()))
      return RunKeyPress(ascii) == 0;
    if (AtEnd()) {
      box_.UserKeyPress(ascii);
      return true;
    }
    const int key = RunKeyPress(ascii);
    if (key == 0) return true;
    if (key != ascii) {
      const char32_t code = static_cast<char32_t>(key);
      InsertText(QString::fromUcs4(&code, 1));
      return true;
    }
    return false;  // the editor inserts the key itself
  }

  void Sync(Aspect aspect) override {
    if (Widget() == nullptr) return;
    if (aspect == Aspect::Text) {
      ShowText(ToQString(box_.Text()));
      return;
    }
    ControlView::Sync(aspect);
    if (aspect != Aspect::Style) return;
    if (auto* line = Line()) {
      line->setMaxLength(box_.MaxLength() > 0 ? box_.MaxLength() : 32767);
      line->setReadOnly(box_.Locked());
    } else if (auto* plain = Plain()) {
      plain->setReadOnly(box_.Locked());
    }
  }

 private:
  // The box's KeyPress alone; returns the key it leaves (0 = cancelled, also while the box
  // takes no input).
  int RunKeyPress(int ascii) {
    if (!box_.AcceptsInput()) return 0;
    int key = ascii;
    if (box_.KeyPress) box_.KeyPress(key);
    return key;
  }

  QLineEdit* Line() const { return qobject_cast<QLineEdit*>(Widget()); }
  QPlainTextEdit* Plain() const { return qobject_cast<QPlainTextEdit*>(Widget()); }

  bool AtEnd() const {
    if (auto* line = Line())
      return !line->hasSelectedText() && line->cursorPosition() == line->text().size();
    auto* plain = Plain();
    const QTextCursor c = plain->textCursor();
    return !c.hasSelection() && c.atEnd();
  }

  void InsertText(const QString& text) {
    if (auto* line = Line()) {
      line->insert(text);
      EditorChanged();
    } else {
      Plain()->insertPlainText(text);
    }
  }

  QString EditorText() const {
    if (auto* line = Line()) return line->text();
    // The classic multi-line box keeps its line ends as CR LF.
    return Plain()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  }

  void EditorChanged() {
    if (showing_) return;
    box_.SetText(ToUtf8(EditorText()));
    // Change may have rewritten the text (a cut or a refused character).
    ShowText(ToQString(box_.Text()));
  }

  void ShowText(const QString& text) {
    if (EditorText() == text) return;
    showing_ = true;
    if (auto* line = Line()) {
      const int pos = line->cursorPosition();
      const bool atEnd = pos == line->text().size();
      line->setText(text);
      line->setCursorPosition(atEnd ? text.size() : std::min<int>(pos, text.size()));
    } else {
      QString shown = text;
      Plain()->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
      Plain()->moveCursor(QTextCursor::End);
    }
    showing_ = false;
  }

  TextBox& box_;
  bool showing_ = false;
};

}  // namespace

std::unique_ptr<ControlView> MakeTextBoxView(TextBox& box, QWidget* parent) {
  return std::make_unique<TextBoxView>(box, parent);
}

}  // namespace vb::qt
