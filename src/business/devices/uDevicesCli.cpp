/*
 * Implements the devices command. It gathers the cameras and the sound sources into one JSON
 * object with a cameras array and a sources array, and writes it indented to the given output.
 */
#include "business/devices/uDevicesCli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cerrno>
#include <cstring>

#include "platform/audio/uPulseAudioSourceList.h"
#include "platform/camera/uCameraDeviceList.h"

TCommandLine::TCommand TDevicesCli::Command() {
  return {QStringLiteral("devices"),
          QStringLiteral("list the cameras and sound sources as JSON"),
          {},
          {}};
}

QJsonObject TDevicesCli::Devices() {
  QJsonArray cameras;
  const std::vector<TCameraDevice> devices = TCameraDeviceList::Enumerate();
  // A camera's index is its position in the enumeration, so it follows the order Enumerate
  // returns.
  for (std::size_t i = 0; i < devices.size(); ++i)
    cameras.append(QJsonObject{{QStringLiteral("index"), static_cast<int>(i)},
                               {QStringLiteral("name"), devices[i].Name},
                               {QStringLiteral("device"), devices[i].Device}});
  QJsonArray sources;
  for (const TPulseAudioSourceList::TSource& source : TPulseAudioSourceList::List())
    sources.append(QJsonObject{{QStringLiteral("name"), source.Name},
                               {QStringLiteral("description"), source.Description},
                               {QStringLiteral("monitor"), source.IsMonitor}});
  return {{QStringLiteral("cameras"), cameras}, {QStringLiteral("sources"), sources}};
}

int TDevicesCli::Run(std::FILE* Out, std::FILE* Err) {
  const QByteArray text = QJsonDocument(Devices()).toJson(QJsonDocument::Indented);
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), Out);
  // A failed write is caught by the flush or the stream's error flag, reported with errno's text,
  // and gives status 1.
  if (std::fflush(Out) != 0 || std::ferror(Out)) {
    std::fprintf(Err, "cadmyra-cli: the devices could not be written out: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
