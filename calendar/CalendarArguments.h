// The arguments of quelin --calendar, read and checked: a refusal holds
// every message in the order of the arguments.
#pragma once

#include "CalendarSheet.h"
#include "CommandLine.h"
#include "EventArguments.h"

namespace calendar {

quelin::Result<quelin::CalendarSettings, quelin::Refusal> ReadCalendarSettings(
    const quelin::CommandLine& line);

}  // namespace calendar
