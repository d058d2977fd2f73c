/*
 * Runs the info and save commands without a window: each builds its own TConsoleProgramme, loads
 * the file through its project manager and turns a load that cannot be used into one line on Err
 * through whyIncomplete and fail. Info prints the programme as indented JSON from TProjectJson,
 * and Save writes it under an absolute name. The TParsed overloads look up the argument names
 * kFile, kIn and kOut, the same constants that the command descriptions declare.
 */
#include "business/project/uProjectCli.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <cerrno>
#include <cstring>
#include <memory>

#include "business/project/uConsoleProgramme.h"
#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectJson.h"
#include "business/project/uProjectManager.h"
#include "common/components/uStringEx.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/paths/uAppPaths.h"
#include "platform/stream/uStreamLimits.h"

namespace {

// One line: names and reasons may come from the file and hold anything.
void fail(std::FILE* Err, const QString& FileName, const QString& Why) {
  // Both name and reason pass through Printable, since either may come from the file.
  std::fprintf(Err, "cadmyra-cli: %s: %s\n",
               TStringEx::Printable(QDir::toNativeSeparators(FileName)).toUtf8().constData(),
               TStringEx::Printable(Why).toUtf8().constData());
}

// The one line that says why a load cannot be used; empty when it can.
QString whyIncomplete(const TLoadResult& R) {
  // Only the first matching case is reported: refusals, then a newer version, then damage, then
  // unknown classes, so a damaged file with unknown classes reports only the damage.
  if (R.FileMissing) return QStringLiteral("no such project file (工程文件不存在!)");
  if (R.NotRegularFile) return QStringLiteral("not a regular file (工程文件不是普通文件!)");
  if (R.TooLarge)
    return QStringLiteral("project file of %1 bytes is larger than the %2 MiB a project may have")
        .arg(R.FileSize)
        .arg(csMaxStreamBytes >> 20);
  if (R.NewerVersion)
    return QStringLiteral("project file version %1 is newer than this program opens (%2)")
        .arg(R.FileVersion, QString::fromLatin1(csProjectFileVer));
  if (R.Damaged)
    return QStringLiteral("damaged project file at byte %1: %2")
        .arg(R.DamageOffset)
        .arg(R.DamageReason);
  if (!R.UnknownClasses.isEmpty())
    return QStringLiteral("unknown media class %1")
        .arg(R.UnknownClasses.join(QStringLiteral(", ")));
  return {};
}

bool load(TConsoleProgramme& P, const QString& FileName, std::FILE* Err) {
  const TLoadResult result = P.Projects.LoadProject.LoadProject(FileName);
  const QString why = whyIncomplete(result);
  // Warnings are not checked, so a load with only warnings counts as usable.
  if (why.isEmpty()) return true;
  fail(Err, FileName, why);
  return false;
}

// Each name is both the argument a command declares and the key its TParsed overload reads.
const QString kFile = QStringLiteral("FILE.cyp");
const QString kIn = QStringLiteral("IN.cyp");
const QString kOut = QStringLiteral("OUT.cyp");

}  // namespace

int TProjectCli::Info(const QString& FileName, std::FILE* Out, std::FILE* Err) {
  auto programme = std::make_unique<TConsoleProgramme>();
  if (!load(*programme, FileName, Err)) return 1;
  const QJsonObject json =
      TProjectJson::Programme(programme->Projects.ProjectInformation, programme->Pages);
  const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Indented);
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), Out);
  // Output to a full disk fails only when the buffer is flushed.
  if (std::fflush(Out) != 0 || std::ferror(Out)) {
    // errno is taken at once, before fprintf can change it.
    const int error = errno;
    std::fprintf(Err, "cadmyra-cli: the programme could not be written out: %s\n",
                 std::strerror(error));
    return 1;
  }
  return 0;
}

int TProjectCli::Save(const QString& In, const QString& OutFile, std::FILE* Err) {
  auto programme = std::make_unique<TConsoleProgramme>();
  if (!load(*programme, In, Err)) return 1;
  // The absolute path fixes the target whatever the working folder; OUT may name IN itself.
  programme->Projects.SetSaveProject(QFileInfo(OutFile).absoluteFilePath());
  if (!programme->Projects.Save()) {
    fail(Err, OutFile,
         QStringLiteral("could not be written: %1").arg(programme->Projects.SaveProject.LastError));
    return 1;
  }
  return 0;
}

TCommandLine::TCommand TProjectCli::InfoCommand() {
  return {QStringLiteral("info"),
          QStringLiteral("print the programme as JSON"),
          {TCommandLine::TArgument::Required(kFile, QStringLiteral("the project"))},
          {}};
}

TCommandLine::TCommand TProjectCli::SaveCommand() {
  return {QStringLiteral("save"),
          QStringLiteral("load a project and write it again"),
          {TCommandLine::TArgument::Required(kIn, QStringLiteral("the project to load")),
           TCommandLine::TArgument::Required(
               kOut, QStringLiteral("where to write it (may be IN.cyp itself)"))},
          {}};
}

int TProjectCli::Info(const TCommandLine::TParsed& Line, std::FILE* Out, std::FILE* Err) {
  return Info(Line.Value(kFile), Out, Err);
}

int TProjectCli::Save(const TCommandLine::TParsed& Line, std::FILE* Err) {
  return Save(Line.Value(kIn), Line.Value(kOut), Err);
}
