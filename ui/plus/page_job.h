// What both pages of ハコビンガー＋ do around their background job: 中断, the close that waits for it, the time left.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "background_job.h"

class PageView;

// 中断 (Command2): the job is asked to stop, and the button stays off until the job has ended.
void StopJobClick(BackgroundJob& job, PageView& view);
// Before the program ends: a running job is stopped once the user agrees to question; false when they do not.
bool EndJobBeforeClose(BackgroundJob& job, PageView& view, std::string_view question);
// The tick that sees the job ended: its thread taken back and the ticks stopped.
void TakeBackEndedJob(BackgroundJob& job, PageView& view);
// "　残り …" from the pace of the done items so far; empty while nothing is done or nothing is left.
std::string TimeLeftWords(std::chrono::steady_clock::duration spent, std::uint64_t done, std::uint64_t left);
