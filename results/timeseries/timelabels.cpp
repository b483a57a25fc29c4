// The label rules of the time series graph's bottom axis.
#include "timelabels.h"

#include <array>
#include <initializer_list>

#include "text/datetime.h"

namespace zova {

namespace {

// A part matches anywhere in the text, so ":00" matches every whole hour.
bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts)
        if (text.find(p) != std::string_view::npos) return true;
    return false;
}

bool containsAny(std::string_view text, std::span<const std::string> parts) {
    for (const std::string& p : parts)
        if (text.find(p) != std::string_view::npos) return true;
    return false;
}

std::string hhnn(int minutesOfDay) {
    // Two digits each for hours and minutes: 1400 minutes gives 23 h 20 min, "23:20".
    const int h = minutesOfDay / 60, n = minutesOfDay % 60;
    return {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':', static_cast<char>('0' + n / 10),
            static_cast<char>('0' + n % 10)};
}

// Times of day every `step` minutes from midnight: "00:00", ...
template <std::size_t N>
std::array<std::string, N> timesEvery(int step) {
    std::array<std::string, N> times;
    for (std::size_t i = 0; i < N; ++i) times[i] = hhnn(static_cast<int>(i) * step);
    return times;
}

// Every 2 hours, every hour and every 40 minutes. The 36 steps of 40 minutes end at 1400 minutes,
// "23:20", within one day.
const std::array<std::string, 12> kEvenHours = timesEvery<12>(120);
const std::array<std::string, 24> kFullHours = timesEvery<24>(60);
const std::array<std::string, 36> kFortyMinutes = timesEvery<36>(40);

bool isListedOutputStep(int dtoutp) {
    for (int step : {5, 10, 20, 30, 40, 60, 120})
        if (dtoutp == step) return true;
    return false;
}

}  // namespace

int daysSelected(Moment first, Moment last) {
    // Integer division truncates toward zero: the remainder is dropped.
    return static_cast<int>((last + kMillisecondsPerDay / 2 - first) / kMillisecondsPerDay);
}

std::vector<std::string> timeAxisLabels(const TimeSeriesTable& table, int firstRow, int lastRow, int dtoutp,
                                        UserInterface& ui) {
    std::vector<std::string> labels;
    if (lastRow < firstRow) return labels;
    labels.reserve(static_cast<std::size_t>(lastRow - firstRow + 1));
    const int days = daysSelected(table.moment(firstRow), table.moment(lastRow));
    const bool listedStep = isListedOutputStep(dtoutp);
    // Counts midnights for the rule over 20 days. Starting at 1, the first midnight raises it to 2
    // unlabelled; the second is labelled and resets it.
    int xi = 1;

    // The rule for one intermediate row; it may count midnights and show the
    // 40-minute message.
    auto labelled = [&](std::string_view t) {
        if (!listedStep) return false;
        if (days > 20) {
            if (!containsAny(t, {"00:00"})) return false;
            if (xi == 2) {
                xi = 1;
                return true;
            }
            ++xi;
            return false;
        }
        if (days >= 8) return containsAny(t, {"00:00"});
        if (days >= 3) return containsAny(t, {"00:00", "12:00"});
        if (days == 2) return containsAny(t, {"00:00", "08:00", "16:00"});
        if (days == 1) return containsAny(t, kEvenHours);
        // Under 12 hours the output step picks the rule. 5 or 10 minutes label half hours; 20, 30
        // or 60 label full hours; 40 labels the 40-minute marks; 120 labels even hours.
        switch (dtoutp) {
            case 5:
            case 10: return containsAny(t, {":00", ":30"});
            case 20:
            case 30:
            case 60: return containsAny(t, kFullHours);
            case 40: ui.message("time " + std::string(t)); return containsAny(t, kFortyMinutes);
            default: return containsAny(t, kEvenHours);  // 120 minutes
        }
    };

    for (int r = firstRow; r <= lastRow; ++r) {
        const std::string_view t = table.dateTime(r);
        // Short-circuiting keeps the first and last rows out of labelled, so they neither count a
        // midnight nor show the 40-minute message.
        const bool label = r == firstRow || r == lastRow || labelled(t);
        // Unlabelled rows get an empty string, keeping one element per row.
        labels.emplace_back(label ? t : std::string_view{});
    }
    return labels;
}

}  // namespace zova
