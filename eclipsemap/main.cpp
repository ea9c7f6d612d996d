// quelin-map: quelin --eclipse-path DATE --output FILE.svg or FILE.png, in
// a program of its own so that the drawing library and the coastlines'
// netCDF reader stay out of every other form's start-up. It never opens a
// window: Qt draws on its offscreen platform, whatever the desktop.
#include <ostream>
#include <string>
#include <vector>

#include "Coastlines.h"
#include "CommandTable.h"
#include "EclipseOfDay.h"
#include "EclipsePathSetting.h"
#include "FormSetting.h"
#include "MapPicture.h"
#include "OffscreenEntry.h"
#include "ReplaceFiles.h"

namespace {

using quelin::Refuse;

// The shores drawn: the sea's, Antarctica's grounding line (GSHHG's levels
// 1 and 6), and lakes of 5000 km squared or more.
const eclipsemap::ShoreChoice kShores{{1, 2, 6}, 5000};

int RunMap(const quelin::CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.request) {
    case quelin::Request::Version:
      out << quelin::kMapProgram << ' ' << QUELIN_VERSION << '\n';
      return quelin::kExitSuccess;
    case quelin::Request::Help:
      out << quelin::HelpText();
      return quelin::kExitSuccess;
    default:
      break;
  }
  if (!quelin::DrawsMap(line)) {
    // quelin runs this program for the maps of --eclipse-path alone.
    err << quelin::kMapProgram
        << " draws the maps of quelin --eclipse-path; run quelin for the other forms\n"
        << quelin::UsageText() << '\n';
    return quelin::kExitUsage;
  }
  const auto setting = quelin::ReadEclipsePathSetting(line);
  if (!setting) return Refuse(setting.error().messages, err);
  const quelin::Result<quelin::TracedEclipse> traced =
      quelin::TraceEclipseOfDay(setting->date, setting->place, setting->heightMetres);
  if (!traced) return Refuse({traced.error().message}, err);
  const quelin::Result<std::vector<eclipsemap::Shore>> shores =
      eclipsemap::ReadCoastlines(eclipsemap::kLowResolutionCoastlines, kShores);
  if (!shores) return Refuse({shores.error().message}, err);
  const std::string bytes = setting->kind == quelin::PathFileKind::Svg
                                ? eclipsemap::RenderSvg(*traced, *shores)
                                : eclipsemap::RenderPng(*traced, *shores);
  const quelin::FileContents files[] = {{*setting->output, bytes}};
  if (const quelin::Status<> written = quelin::ReplaceFiles(files); !written) {
    return Refuse({written.error().message}, err);
  }
  return quelin::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  return quelin::RunOffscreen(argc, argv, RunMap);
}
