#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Decides what the program shows first: the project named on the command
// line, the template programme, or a blank programme.
class TSystemRun {
 public:
  enum class TStartChoice { OpenProject, OpenMyVideoTemplate, BlankProgramme };

  explicit TSystemRun(const QStringList& arguments);

  static TStartChoice Choose(const QStringList& arguments, bool ifLoadMyVideoProject);
  // Whether the welcome window is shown first: only when the user wants it
  // (WelcomeSetting) and started the program on no project.
  static bool ShowsWelcome(const QStringList& arguments, bool WelcomeSetting);
  void Execute();

  TStartChoice LastChoice() const { return FLastChoice; }

  // The blank first page is there (before any project opens): the window
  // shows its whiteboard in the property panel. Unset without a window.
  std::function<void()> OnFirstPage;

 private:
  QStringList FArguments;
  TStartChoice FLastChoice = TStartChoice::BlankProgramme;
};
