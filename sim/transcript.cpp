#include "sim/transcript.h"

namespace norvane::sim {

void LineTranscript::RecordReceived(std::string_view bytes, Clock::time_point at) {
  {
    std::lock_guard lock(mutex_);
    for (char c : bytes) {
      pending_.text.push_back(c);
      pending_.times.push_back(at);
      if (c == '\r') {
        received_.push_back(std::move(pending_));
        pending_ = TimedText{};
      }
    }
  }
  changed_.notify_all();
}

void LineTranscript::RecordSent(std::string_view bytes, Clock::time_point at, bool startsAnswer) {
  std::lock_guard lock(mutex_);
  if (startsAnswer || sent_.empty()) sent_.emplace_back();
  sent_.back().text.append(bytes);
  sent_.back().times.insert(sent_.back().times.end(), bytes.size(), at);
}

void LineTranscript::AnswerComplete() {
  {
    std::lock_guard lock(mutex_);
    ++completeAnswers_;
  }
  changed_.notify_all();
}

void LineTranscript::Clear() {
  std::lock_guard lock(mutex_);
  received_.clear();
  pending_ = TimedText{};
  sent_.clear();
  completeAnswers_ = 0;
}

std::vector<TimedText> LineTranscript::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<std::string> LineTranscript::ReceivedFrames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> frames;
  frames.reserve(received_.size());
  for (const TimedText& frame : received_) frames.push_back(frame.text);
  return frames;
}

std::size_t LineTranscript::ReceivedCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

std::string LineTranscript::PendingReceived() const {
  std::lock_guard lock(mutex_);
  return pending_.text;
}

std::vector<TimedText> LineTranscript::Sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<std::string> LineTranscript::SentAnswers() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> answers;
  answers.reserve(sent_.size());
  for (const TimedText& answer : sent_) answers.push_back(answer.text);
  return answers;
}

bool LineTranscript::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

bool LineTranscript::WaitForAnswers(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return completeAnswers_ >= count; });
}

}  // namespace norvane::sim
