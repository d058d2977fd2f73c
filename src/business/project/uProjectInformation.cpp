#include "business/project/uProjectInformation.h"

#include <QDir>
#include <QRegularExpression>

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"

namespace {

QString withSlashes(const QString& Path) {
  QString p = Path.trimmed();
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

// The folder part of a path (either separator), without its trailing slash.
QString folderOf(const QString& Path) {
  const QString p = withSlashes(Path);
  const int slash = p.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : p.left(slash);
}

// A path that names its place on its own: from the root ("/x"; a Windows
// share, "//server/x" once its backslashes are turned), with a drive
// ("C:/x") or as an address ("mms://host/x").
bool isAnchored(const QString& Path) {
  static const QRegularExpression driveOrScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  return Path.startsWith(QLatin1Char('/')) || driveOrScheme.match(Path).hasMatch();
}

}  // namespace

void TProjectInformation::Reset() {
  ProjectFileName.clear();
  Ver = QStringLiteral("1.0.0.0");
  Date = QString::fromLatin1(csDate);
  Author = QString::fromLatin1(csAuthor);
  VideoWidth = VideoHeight = DesignPanelWidth = DesignPanelHeight = 0;
  CurrentProjectFileName.clear();
  SoftwareVer.clear();
}

std::optional<double> TProjectInformation::VersionNumber() const {
  const QString v = Ver.trimmed();
  if (v == QStringLiteral("1.0.0.0")) return 1.0;
  bool ok = false;
  const double number = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

bool TProjectInformation::CustomValuesCarryData() const {
  const auto v = VersionNumber();
  return v && *v > 1.0;
}

QString TProjectInformation::SourceProjectDir() const {
  return folderOf(ProjectFileName);
}

QString TProjectInformation::CurrentProjectDir() const {
  return folderOf(CurrentProjectFileName);
}

bool TProjectInformation::IsNeedConvertFilePath() const {
  const QString source = SourceProjectDir();
  const QString current = CurrentProjectDir();
  if (source.isEmpty() || current.isEmpty()) return false;
  return source.compare(current, Qt::CaseInsensitive) != 0;
}

QString TProjectInformation::ConvertFilePath(const QString& FileName) const {
  if (FileName.trimmed().isEmpty()) return FileName;
  const QString path = withSlashes(FileName);
  // A relative path names a file beside the project, wherever the program
  // was started from.
  if (!isAnchored(path))
    return CurrentProjectDir().isEmpty() ? FileName
                                         : QDir::cleanPath(CurrentProjectDir() + '/' + path);
  if (!IsNeedConvertFilePath()) return FileName;
  const QString source = SourceProjectDir();
  // Only at a folder boundary: "/a/proj" must not claim "/a/project2/x".
  if (!path.startsWith(source, Qt::CaseInsensitive)) return FileName;
  if (path.size() > source.size() && path.at(source.size()) != QLatin1Char('/')) return FileName;
  return CurrentProjectDir() + path.mid(source.size());
}

void TProjectInformation::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("ProjectFileName", &TProjectInformation::ProjectFileName);
  List.String("Ver", &TProjectInformation::Ver);
  List.String("Date", &TProjectInformation::Date);
  List.String("Author", &TProjectInformation::Author);
  List.Integer("VideoWidth", &TProjectInformation::VideoWidth);
  List.Integer("VideoHeight", &TProjectInformation::VideoHeight);
  List.Integer("DesignPanelWidth", &TProjectInformation::DesignPanelWidth);
  List.Integer("DesignPanelHeight", &TProjectInformation::DesignPanelHeight);
  List.Custom<TProjectInformation>(
      "SerializeData",
      [](TProjectInformation& H, TObjectWriter& W) {
        if (H.CustomValuesCarryData()) W.Stream().WriteString(H.SoftwareVer);
      },
      [](TProjectInformation& H, TObjectReader& R) {
        // Whether data follows depends on the version read just before; a
        // version that is no number leaves the rest of the file unreadable.
        if (!H.VersionNumber())
          R.Stream().Fail("project version \"" + H.Ver.toStdString() + "\" is no number");
        if (H.CustomValuesCarryData()) H.SoftwareVer = R.Stream().ReadString();
      });
}
