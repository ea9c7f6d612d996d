#include "RunEclipsePath.h"

#include "EclipseOfDay.h"
#include "EclipsePathSetting.h"
#include "FormSetting.h"
#include "PathFiles.h"
#include "ReplaceFiles.h"
#include "RunCommand.h"

namespace quelin {

int RunEclipsePath(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<EclipsePathSetting, Refusal> setting = ReadEclipsePathSetting(line);
  if (!setting) return Refuse(setting.error().messages, err);
  const Result<TracedEclipse> traced =
      TraceEclipseOfDay(setting->date, setting->place, setting->heightMetres);
  if (!traced) return Refuse({traced.error().message}, err);
  const FeatureCollection features = PathFeatures(traced->eclipse, traced->path, traced->place);
  const std::string text =
      setting->kind == PathFileKind::Kml ? KmlText(features) : GeoJsonText(features);
  if (!setting->output) {
    out << text;
    return kExitSuccess;
  }
  const FileContents files[] = {{*setting->output, text}};
  if (const Status<> written = ReplaceFiles(files); !written) {
    return Refuse({written.error().message}, err);
  }
  return kExitSuccess;
}

}  // namespace quelin
