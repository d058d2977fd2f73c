#pragma once

#include <QString>

// The operation that must follow once a running recording and the media have
// stopped. OperateName is one of the csOperate names below, or empty.
struct TOnShowStopFinshNextOperate {
  static constexpr const char* csFormCloseQuery = "FormCloseQuery";
  static constexpr const char* csNew = "New";
  static constexpr const char* csOpen = "Open";
  static constexpr const char* csOpenRecentProject = "OpenRecentProject";
  // The template of the user's own videos replaces the programme as Open
  // does, so it asks the same questions.
  static constexpr const char* csOpenMyVideoProject = "OpenMyVideoProject";

  QString OperateName;
  bool IsShowStop = false;       // a recording stop was requested
  bool IsSaveProject = false;    // the user asked to save first
  bool IsExitSystem = true;      // leave the application after the stop
  bool IsExitingSystem = false;  // the final close has started

  void Init() {
    OperateName.clear();
    IsShowStop = false;
    IsSaveProject = false;
    IsExitSystem = true;
    IsExitingSystem = false;
  }
  bool IsClose() const { return OperateName == QLatin1String(csFormCloseQuery); }
};
