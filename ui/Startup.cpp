// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "calc/Extended.h"
#include "calc/Failures.h"

namespace {

std::string MessageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const steuer::EFailure& e) {
    return e.Message();  // every byte, NULs included
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown failure";
  }
}

}  // namespace

void PrepareCalculations(winlib::TApplication& application) {
  steuer::Extended::ResetEnvironment();
  application.FailureText = [](std::exception_ptr failure) {
    return QString::fromStdString(steuer::FailureReportText(MessageOf(failure)));
  };
  application.AfterFailure = [] { steuer::Extended::ResetEnvironment(); };
}
