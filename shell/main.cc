// The program's entry: reads the command line, sets up the drives, the
// printer and the terminal, and runs the program.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/pdf_printer.h"
#include "platform/printer.h"
#include "platform/terminal_console.h"
#include "platform/unattended_console.h"
#include "shell/batch_command.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/export_command.h"
#include "shell/home.h"
#include "shell/import_command.h"
#include "shell/list_command.h"
#include "shell/program.h"

extern char** environ;

namespace {

// A standard stream that was closed when the program started is held by a
// descriptor that takes no writes (and gives no input), so that no file the
// program opens takes its number: a closed standard output stays one that
// fails, and the report or an error message never lands in a data file.
void HoldClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

namespace {

std::map<std::string, std::string> EnvironmentOfProcess() {
  std::map<std::string, std::string> environment;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    std::string entry = *e;
    size_t eq = entry.find('=');
    if (eq != std::string::npos) environment[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return environment;
}

// The printer a --printer target names: a command to pipe to, a PDF file or
// a file; none without a target.
std::unique_ptr<qb::Printer> PrinterOf(const std::string& target) {
  if (target.empty()) return nullptr;
  if (target[0] == '|') return std::make_unique<qb::PipePrinter>(target.substr(1));
  if (qb::IsPdfTarget(target)) return std::make_unique<qb::PdfPrinter>(target);
  return std::make_unique<qb::FilePrinter>(target);
}

// The program on the terminal, its screen and menus, until it ends.
int RunOnTerminal(const qb::CommandLine& line, qb::Disk& disk, qb::Printer* printer) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "quillbox: needs a terminal\n";
    return 2;
  }
  std::unique_ptr<qb::Console> console;
  try {
    console = qb::MakeTerminalConsole();
  } catch (const std::exception& e) {
    std::cerr << "quillbox: " << e.what() << "\n";
    return 2;
  }
  qb::Devices.Screen = console.get();
  qb::Devices.Drives = &disk;
  qb::Devices.Lpt = printer;
  qb::SetEntryMode(line.Entry);
  int status = 0;
  try {
    status = qb::RunProgram();
  } catch (const qb::ConsoleClosed& closed) {
    // The terminal is put back below before the program ends.
    status = closed.ExitStatus;
  }
  console.reset();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  // Output into a pipe whose reader has gone is a failed write that each
  // command reports (status 1); a printer command that ends early must not
  // end the program either.
  signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);

  qb::CommandLine line;
  std::string error;
  if (!qb::ParseCommandLine(args, EnvironmentOfProcess(), &line, &error)) {
    std::cerr << "quillbox: " << error << "\n";
    return 2;
  }
  if (line.ShowUsage) {
    std::cout << qb::UsageText();
    return 0;
  }
  if (line.ShowVersion) {
    std::cout << qb::kVersionText;
    return 0;
  }

  if (line.Mode == qb::Command::Export && !line.Return)
    return qb::ExportDataFile(line.Operands[0], line.ExportFormat, line.Exact, std::cout, std::cerr);
  if (line.Mode == qb::Command::Batch) {
    // The batch reads its records in large pieces and tells from what is
    // left of them when to hand its results over.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    qb::UnattendedConsole console;
    return qb::RunBatch(line, console, std::cin, std::cout, std::cerr);
  }

  // Drives are directories. The program makes them when missing, a command
  // that uses drive A that one; both write the supplied files missing there.
  // One that cannot be made is a drive that is not ready.
  qb::DirectoryDisk disk;
  if (line.Mode == qb::Command::Init) return qb::InitHome(line, disk, std::cout, std::cerr);
  qb::SetUpDrives(line, disk);
  if (line.Mode == qb::Command::Import) return qb::ImportDataFile(line, disk, std::cerr);
  if (line.Mode == qb::Command::Export) return qb::ExportReturn(line, disk, std::cout, std::cerr);

  // Without a home the printer is only there when --printer names it.
  const std::unique_ptr<qb::Printer> printer = PrinterOf(line.PrinterTarget);
  if (line.Mode == qb::Command::Compute) {
    qb::UnattendedConsole console;
    return qb::ComputeReturn(line, console, disk, std::cout, std::cerr);
  }
  if (line.Mode == qb::Command::List) {
    qb::UnattendedConsole console;
    qb::Printer& listTarget = line.PrinterGiven ? *printer : qb::StandardOutputPrinter();
    return qb::ListForms(line, console, disk, listTarget, std::cerr);
  }
  return RunOnTerminal(line, disk, printer.get());
}
