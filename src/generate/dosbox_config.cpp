#include "generate/dosbox_config.h"

#include <cstring>

#include "platform/letter_case.h"

namespace {

char letterOf(int16_t drive) { return static_cast<char>('A' + drive - 1); }

// The autoexec section runs as a batch file: a '%' there stands for itself only when doubled.
std::string batchText(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '%' ? std::string("%%") : std::string(1, c);
  return escaped;
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// Why DOSBox cannot mount this drive as it is; empty when it can.
std::string mountProblem(const dos::MountedDrive& drive) {
  const std::string& root = drive.hostRoot;
  if (drive.drive == 26) return "DOSBox keeps Z: for its own programs";
  // The mount line quotes the path, and DOSBox knows no way to quote a quote.
  if (root.find('"') != std::string::npos) return "its path has a double quote";
  for (char c : root) {
    if (isControl(c)) return "its path has a control character";
  }
  if (root.size() > kLongestDosboxMount) {
    return "its path is longer than " + std::to_string(kLongestDosboxMount) + " characters";
  }
  return "";
}

// A name as a DOS command line takes it, with '\' for '/' (which the shell would read as a
// switch); false when it holds what the shell splits or redirects at, or what no DOS path holds.
bool commandName(const std::string& name, std::string& dosName) {
  if (name.empty()) return false;
  dosName.clear();
  for (char c : name) {
    if (isControl(c) || static_cast<unsigned char>(c) > 0x7E || std::strchr(" \"*+,;<=>?[]|", c)) {
      return false;
    }
    dosName += c == '/' ? '\\' : c;
  }
  return true;
}

bool endsInBat(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  return equalIgnoringCase(extension.c_str(), ".bat");
}

}  // namespace

bool dosboxConfiguration(const DosboxSetup& setup, std::string& text, std::string& error) {
  text.clear();
  for (const dos::MountedDrive& drive : setup.drives) {
    std::string problem = mountProblem(drive);
    if (problem.empty()) continue;
    error = std::string("DOSBox cannot mount drive ") + letterOf(drive.drive) + ": (" +
            drive.hostRoot + "): " + problem;
    return false;
  }
  const std::string& start = setup.startDirectory;
  if (start.size() > 3 + kLongestDosboxDirectory) {
    error = "DOSBox cannot enter the start directory " + start + ": its path is longer than the " +
            std::to_string(kLongestDosboxDirectory) +
            " characters after the drive that DOSBox's cd takes; map a drive nearer to it";
    return false;
  }
  std::string makefile;
  if (!commandName(setup.makefileName, makefile)) {
    error = "the makefile name \"" + setup.makefileName + "\" cannot be given to DOS";
    return false;
  }
  std::string batchFile;
  if (!setup.batchFileName.empty()) {
    if (!commandName(setup.batchFileName, batchFile)) {
      error = "the batch file name \"" + setup.batchFileName + "\" cannot be given to DOS";
      return false;
    }
    if (!endsInBat(batchFile)) {
      error = "the batch file " + setup.batchFileName +
              " cannot be run by DOS: its name does not end in .bat";
      return false;
    }
  }

  text = "# DOSBox configuration that builds the project " + setup.projectName +
         ", written by trelvan --dosbox.\n"
         "# Run it with: dosbox -conf FILE, after a configuration of your own that puts the\n"
         "# SDK's tools on the PATH: dosbox -conf psx.conf -conf FILE\n"
         "# The drives are those of the tool's drive map, which the build files name.\n"
         "[autoexec]\n";
  for (const dos::MountedDrive& drive : setup.drives) {
    text +=
        std::string("mount ") + letterOf(drive.drive) + " \"" + batchText(drive.hostRoot) + "\"\n";
  }
  text += batchText(start.substr(0, 2)) + "\n";
  text += "cd " + batchText(start.size() > 2 ? start.substr(2) : "\\") + "\n";
  if (!batchFile.empty()) {
    text += "call " + batchText(batchFile) + "\n";
  } else {
    text += "wmake -f " + batchText(makefile) + "\n";
  }
  return true;
}
