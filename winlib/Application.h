// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace winlib {

class TForm;

// The program's application object: sets up Qt, owns the main form, runs
// the message loop, and reports every failure that leaves an event handler
// in an error box.
class TApplication : public QObject {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  QString Title() const { return title_; }

  // Creates a form; the first one created is the main form.
  template <typename Form>
  Form* CreateForm() {
    auto* form = new Form();
    if (!mainForm_) mainForm_ = form;
    return form;
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until it is closed.
  int Run();

  // Runs an event handler; a failure it throws becomes the error box.
  // Returns whether the handler ran to its end.
  template <typename Handler>
  bool Guard(Handler&& handler) noexcept {
    try {
      std::forward<Handler>(handler)();
      return true;
    } catch (...) {
      ShowException(std::current_exception());
      return false;
    }
  }
  void ShowException(std::exception_ptr failure) noexcept;

  // Runs when the system announces changed settings (locale, fonts,
  // colours, theme), before the forms are told.
  std::function<void()> SettingsChanged;

  // Qt's own texts (context menus, standard buttons) in the language of
  // `locale`, from Qt's translations where they are installed; the
  // program's own texts are not translated.
  void SetQtLanguage(const QLocale& locale);

 protected:
  // Tells every form when the system announces changed settings.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BoxOwner() const;

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTranslator> qtTranslator_;
  QString title_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

// A failure's what(), or "Unknown failure" for one that is no std::exception.
QString ExceptionText(std::exception_ptr failure);

// Hides every top-level window and handles the events of hiding: done
// before windows are freed (see Application.cpp).
void HideWindows();

// The title from a program file name: cut before its first ".", every
// letter after the first lower-cased ("STEUER.V1.EXE" gives "Steuer").
QString ApplicationTitleFromFileName(const QString& fileName);

// Binds a Qt signal to a form's handler method taking the sender, through
// the application's failure report. Qt cannot carry exceptions through its
// event loop, so no handler may be connected any other way.
template <typename Sender, typename Signal, typename Form, typename Handler>
void Bind(Sender* sender, Signal signal, Form* form, Handler handler) {
  QObject::connect(sender, signal, form,
                   [sender, form, handler] { Application->Guard([&] { (form->*handler)(sender); }); });
}

// Binds a Qt signal to several handlers of a form, run in the order given,
// each through the failure report: one that fails does not keep the next
// from running.
template <typename Sender, typename Signal, typename Form, typename... Handlers>
void BindInOrder(Sender* sender, Signal signal, Form* form, Handlers... handlers) {
  QObject::connect(sender, signal, form, [sender, form, handlers...] {
    const auto run = [&](auto handler) { Application->Guard([&] { (form->*handler)(sender); }); };
    (run(handlers), ...);
  });
}

// Binds a notebook's OnChange to a form's handler method, through the
// failure report. A handler that fails also vetoes the switch, as its
// failure abandons the change it was asked about.
template <typename Notebook, typename Form, typename Handler>
void BindPageChange(Notebook* notebook, Form* form, Handler handler) {
  notebook->OnChange = [form, handler](QObject* sender, int newTab, bool& allowChange) {
    const bool finished = Application->Guard([&] { (form->*handler)(sender, newTab, allowChange); });
    allowChange = allowChange && finished;
  };
}

}  // namespace winlib
