// Program entry: application object, main window, message loop.
#include "Unit1.h"
#include "winlib/Application.h"

int main(int argc, char** argv) {
  winlib::TApplication application(argc, argv);
  application.CreateForm<TForm1>();
  return application.Run();
}
