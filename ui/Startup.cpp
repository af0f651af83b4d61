// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "calc/Extended.h"
#include "calc/Failures.h"
#include "regional/Regional.h"
#include "text/Escape.h"

namespace {

// The calculations' messages may hold NUL bytes, which what() would cut.
std::string MessageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const steuer::EFailure& e) {
    return e.Message();
  } catch (...) {
    return winlib::ExceptionText(failure).toStdString();
  }
}

}  // namespace

void PrepareCalculations(winlib::TApplication& application) {
  steuer::Extended::ResetEnvironment();
  // A tab or line break pasted with an amount shows as the line mode
  // writes it (\t), not as a gap that passes for blanks.
  application.FailureText = [](std::exception_ptr failure) {
    return QString::fromStdString(steuer::FailureReportText(text::Escaped(MessageOf(failure))));
  };
  application.AfterFailure = [] { steuer::Extended::ResetEnvironment(); };
}

void FollowUserLanguage(winlib::TApplication& application) {
  application.SetQtLanguage(regional::MessagesLocale());
  application.SettingsChanged = [&application] { application.SetQtLanguage(regional::MessagesLocale()); };
}
