/*
 * Boils the run records of one or more tunings down to medians and percentiles and publishes them
 * as JSON, Markdown and plots. WriteReport drives it: SummariseRuns collects the milestone names
 * over all tunings and calls Summarise for each, and the summary that results supplies the run
 * figures for report.json, for Markdown and for the lines given to DrawPlot. The outputs therefore
 * agree, and a key renamed in Summarise has to be renamed in its readers too. A failed step ends
 * the work and comes back as a message, with the files written before it left in place.
 */
#include "app/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "app/SimPlot.h"

namespace app {

namespace {

using Json = ReportJson;

// SeriesBands and Resample both walk the time line with this step, and their loops have to stay
// alike: one makes the times, the other the values that belong to them by index. A run of 30
// minutes gives 181 points, from 0 to 1800 seconds inclusive.
constexpr double kSeriesStep = 10.0;  // seconds between the plotted points
constexpr std::size_t kListedStalls = 40;

// Interpolates between the two nearest ranks of the sorted values, with p from 0 to 1. For 10, 20,
// 30, 40 and p = 0.9 the position is 0.9 * 3 = 2.7, so the result is 30 + 10 * 0.7 = 37. The
// vector is taken by value because it is sorted here and the caller's order must stay as it was.
double Percentile(std::vector<double> values, double p) {
    // An empty list has no ranks, and size() - 1 would wrap around for it.
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    double at = p * static_cast<double>(values.size() - 1);
    auto low = static_cast<std::size_t>(std::floor(at));
    // With p = 1 or a single value, low is already the last index; the clamp keeps high inside the
    // vector.
    std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

// Keeps one decimal, with halves going away from zero: 2.25 becomes 2.3.
double Round1(double value) {
    return std::round(value * 10.0) / 10.0;
}

// Sort key of a milestone: the lessons, the levels, then island by island, area by area.
std::pair<int, int> MilestoneKey(const std::string& name) {
    // The names are made by MilestonesIn in app/Simulate.cpp. If their wording changes there and
    // not here, they fall through to the last group and sort after everything else.
    if (name == "lessons done")
        return {0, 0};
    if (name.rfind("level ", 0) == 0)
        return {1, std::atoi(name.c_str() + 6)};
    if (name.rfind("Island", 0) == 0) {
        // atoi stops at the first character that is no digit, so "Island3 Area2" gives island 3
        // and, read from behind " Area", area 2: key 302. Plain "Island3" gets 301 and "Island4"
        // 401, which keeps an island's areas together as long as their numbers stay below 100.
        int island = std::atoi(name.c_str() + 6);
        std::size_t area = name.find(" Area");
        // An island opens with its first area: it comes before its second.
        return {
            2, island * 100 + (area == std::string::npos ? 1 : std::atoi(name.c_str() + area + 5))};
    }
    return {3, 0};
}

// Takes the union over the runs of all tunings, so a milestone that a single run reached still
// gets its row.
std::vector<std::string> MilestoneNames(const std::vector<TuningRuns>& tunings) {
    std::vector<std::string> names;
    for (const TuningRuns& tuning : tunings) {
        for (const Json& run : tuning.runs) {
            for (auto it = run["milestones"].begin(); it != run["milestones"].end(); ++it) {
                // The first island is there from the start.
                if (it.key() == "Island1")
                    continue;
                if (std::find(names.begin(), names.end(), it.key()) == names.end())
                    names.push_back(it.key());
            }
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return MilestoneKey(a) < MilestoneKey(b);
    });
    return names;
}

Json Spread(const std::vector<double>& values) {
    Json json = Json::object();
    json["median"] = Round1(Percentile(values, 0.5));
    json["p10"] = Round1(Percentile(values, 0.1));
    json["p90"] = Round1(Percentile(values, 0.9));
    return json;
}

// One column of a run's samples at every step of the common time line: the last value sampled at
// or before that time.
std::vector<double> Resample(const Json& series, int column, double minutes) {
    std::vector<double> out;
    // i only moves forward, so the samples have to be in rising time order, as the Recorder
    // appends them. With samples at 0, 7 and 13 seconds, the point at 10 takes the one from 7 and
    // the point at 20 the one from 13.
    std::size_t i = 0;
    // Before its first sample a run stands where that sample found it.
    double last = series.empty() ? 0.0 : series[0][column].get<double>();
    // A run that ended early keeps its last value up to the end of the time line. The added 1e-6
    // lets in the end point itself despite rounding.
    for (double t = 0.0; t <= minutes * 60.0 + 1e-6; t += kSeriesStep) {
        while (i < series.size() && series[i][0].get<double>() <= t + 1e-6) {
            last = series[i][column].get<double>();
            ++i;
        }
        out.push_back(last);
    }
    return out;
}

// Takes the percentiles across the runs at each point in time, so the median line need not be the
// path of one single run.
Json SeriesBands(const TuningRuns& tuning, double minutes) {
    Json bands = Json::object();
    std::vector<double> time;
    for (double t = 0.0; t <= minutes * 60.0 + 1e-6; t += kSeriesStep)
        time.push_back(t);
    bands["time"] = time;
    // Column 0 of a sample is its time. These names stand for columns 1 to 3 in the order in which
    // Recorder::Look writes them, hence the index column - 1 below, and WriteReport uses them
    // again as the keys of its plots.
    const char* names[] = {"money", "incomePerMinute", "level"};
    for (int column = 1; column <= 3; ++column) {
        std::vector<std::vector<double>> perRun;
        for (const Json& run : tuning.runs)
            perRun.push_back(Resample(run["series"], column, minutes));
        Json median = Json::array(), p10 = Json::array(), p90 = Json::array();
        for (std::size_t k = 0; k < time.size(); ++k) {
            std::vector<double> at;
            for (const std::vector<double>& run : perRun)
                at.push_back(run[k]);
            median.push_back(Round1(Percentile(at, 0.5)));
            p10.push_back(Round1(Percentile(at, 0.1)));
            p90.push_back(Round1(Percentile(at, 0.9)));
        }
        bands[names[column - 1]] = {{"median", median}, {"p10", p10}, {"p90", p90}};
    }
    return bands;
}

// names is the list shared by all tunings, so each one's milestones object has the same keys,
// including those it did not reach. The rows in Markdown follow the first tuning's keys and look
// them up in the others.
Json Summarise(const TuningRuns& tuning, const std::vector<std::string>& names, double minutes) {
    Json json = Json::object();
    json["label"] = tuning.label;
    json["remoteConfig"] = tuning.remoteConfig;
    json["runs"] = tuning.runs.size();
    Json seeds = Json::array();
    for (const Json& run : tuning.runs)
        seeds.push_back(run["seed"]);
    json["seeds"] = seeds;
    Json milestones = Json::object();
    for (const std::string& name : names) {
        std::vector<double> times;
        for (const Json& run : tuning.runs) {
            if (run["milestones"].contains(name))
                times.push_back(run["milestones"][name].get<double>());
        }
        // Without a run that got there the percentiles are left out, since their zeros would read
        // as a milestone reached at 0:00. Cell and SummariseRuns take the missing "median" as the
        // sign for this. The percentiles cover only the runs that arrived, so "reached" has to be
        // read along with them.
        Json entry = times.empty() ? Json::object() : Spread(times);
        entry["reached"] = times.size();
        milestones[name] = entry;
    }
    json["milestones"] = milestones;
    // Stalls, each with its run, and counted by cause.
    Json stalls = Json::array();
    // The map orders the causes by name. A cause is entered together with its first stall, so
    // lengths holds at least one value when max_element is dereferenced below.
    std::map<std::string, std::vector<double>> byCause;
    for (const Json& run : tuning.runs) {
        for (const Json& stall : run["stalls"]) {
            Json entry = stall;
            entry["seed"] = run["seed"];
            stalls.push_back(entry);
            byCause[stall["cause"].get<std::string>()].push_back(stall["seconds"].get<double>());
        }
    }
    json["stalls"] = stalls;
    Json causes = Json::array();
    for (const auto& [cause, lengths] : byCause) {
        causes.push_back(
            {{"cause", cause},
             {"count", lengths.size()},
             {"medianSeconds", Round1(Percentile(lengths, 0.5))},
             {"longestSeconds", Round1(*std::max_element(lengths.begin(), lengths.end()))}});
    }
    json["stallCauses"] = causes;
    std::vector<double> placed, discarded, ratio, rewarded, inter, shown, accepted;
    long long allPlaced = 0, allDiscarded = 0;
    std::map<std::string, std::vector<double>> byOffer;
    for (const Json& run : tuning.runs) {
        double p = run["placed"].get<double>(), d = run["discarded"].get<double>();
        placed.push_back(p);
        discarded.push_back(d);
        ratio.push_back(p > 0 ? d / p : 0.0);
        allPlaced += static_cast<long long>(p);
        allDiscarded += static_cast<long long>(d);
        rewarded.push_back(run["ads"]["rewarded"].get<double>());
        inter.push_back(run["ads"]["interstitials"].get<double>());
        shown.push_back(run["offers"]["shown"].get<double>());
        accepted.push_back(run["offers"]["accepted"].get<double>());
        // Only registers the kind of offer, with an empty list. The counts wait for the next loop,
        // since a kind first met in a late run also needs a zero for the runs before it.
        for (auto it = run["offers"]["byOffer"].begin(); it != run["offers"]["byOffer"].end(); ++it)
            byOffer[it.key()];
    }
    // A run that did not see a kind counts as 0 instead of being left out: a kind shown twice in
    // one run of three gives 0, 0, 2 and a median of 0.
    for (auto& [offer, counts] : byOffer) {
        for (const Json& run : tuning.runs)
            counts.push_back(run["offers"]["byOffer"].value(offer, 0.0));
    }
    // The ratio is taken over the totals of all runs, not as a median of ratios. It is rounded as
    // a percentage to one decimal and scaled back, which leaves three decimals: 7 discarded for 30
    // placed is 23.33, then 23.3, then 0.233. Nothing placed gives 0 rather than a division by
    // zero.
    json["pieces"] = {
        {"placed", Spread(placed)},
        {"discarded", Spread(discarded)},
        {"discardedPerPlaced", allPlaced > 0 ? Round1(100.0 * static_cast<double>(allDiscarded) /
                                                      static_cast<double>(allPlaced)) /
                                                   100.0
                                             : 0.0}};
    Json offers = Json::object();
    for (const auto& [offer, counts] : byOffer)
        offers[offer] = Spread(counts);
    json["adsAndOffers"] = {{"interstitials", Spread(inter)},
                            {"rewardedVideos", Spread(rewarded)},
                            {"offersShown", Spread(shown)},
                            {"offersAccepted", Spread(accepted)},
                            {"byOffer", offers}};
    // Runs played in sessions: how many, and what the farm made while the player was away.
    std::vector<double> sessions, offlineCards, offlineEarnings;
    double away = 0.0;
    for (const Json& run : tuning.runs) {
        const Json& played = run.contains("sessions") ? run["sessions"] : Json::object();
        sessions.push_back(played.value("played", 1.0));
        offlineCards.push_back(played.value("offlineCards", 0.0));
        offlineEarnings.push_back(played.value("offlineEarnings", 0.0));
        away = std::max(away, played.value("awayMinutes", 0.0));
    }
    // The part is written only if some run had more than one session, and Markdown prints its
    // Sessions table by the presence of this key. The test for empty comes first because
    // max_element on an empty list gives nothing to dereference.
    if (!sessions.empty() && *std::max_element(sessions.begin(), sessions.end()) > 1.0) {
        json["sessions"] = {{"played", Spread(sessions)},
                            {"awayMinutes", away},
                            {"offlineCards", Spread(offlineCards)},
                            {"offlineEarnings", Spread(offlineEarnings)}};
    }
    std::vector<double> wall;
    for (const Json& run : tuning.runs)
        wall.push_back(run.value("wallSeconds", 0.0));
    json["wallSecondsPerRun"] = Spread(wall);
    json["series"] = SeriesBands(tuning, minutes);
    return json;
}

// Fills three table cells and leaves the outer bars to the caller. Both branches have to give the
// same number of cells, or the row shifts against its header.
std::string Cell(const Json& entry, std::size_t runs) {
    if (!entry.contains("median"))
        return "- | - | 0/" + std::to_string(runs);
    return MinutesSeconds(entry["median"].get<double>()) + " | " +
           MinutesSeconds(entry["p10"].get<double>()) + "-" +
           MinutesSeconds(entry["p90"].get<double>()) + " | " +
           std::to_string(entry["reached"].get<int>()) + "/" + std::to_string(runs);
}

std::string Number(double value) {
    char text[32];
    if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string SpreadText(const Json& spread) {
    return Number(spread["median"].get<double>()) + " (" + Number(spread["p10"].get<double>()) +
           "-" + Number(spread["p90"].get<double>()) + ")";
}

// Needs at least one tuning with at least one run in the first: the opening sentence reads
// tunings[0] and the first and last of its seeds. WriteReport checks this before it calls.
std::string Markdown(const ReportSettings& settings, const Json& summary) {
    std::ostringstream md;
    const Json& tunings = summary["tunings"];
    md << "# Balance report\n\n";
    md << "Strategy `" << settings.strategy << "`, " << tunings[0]["runs"].get<int>() << " runs of "
       << (settings.until.empty() ? "" : "up to ") << Number(settings.minutes) << " game minutes";
    if (!settings.until.empty())
        md << ", each until it reached " << settings.until
           << " (a run that stopped stands at its last figures in the plots)";
    md << " per tuning (seeds " << tunings[0]["seeds"].front() << "-" << tunings[0]["seeds"].back()
       << "); tunings: ";
    for (std::size_t t = 0; t < tunings.size(); ++t) {
        md << (t > 0 ? ", " : "") << "`" << tunings[t]["label"].get<std::string>() << "`";
        std::string file = tunings[t]["remoteConfig"].get<std::string>();
        md << (file.empty() ? " (the built-in values)" : " (" + file + ")");
    }
    md << ". " << Number(std::round(settings.wallSeconds)) << " s of wall time, "
       << settings.parallel << " runs at a time.\n\n";
    md << "## Milestones\n\n";
    md << "Game time (m:ss) at which each milestone was first seen: the median over the runs "
          "that reached it, the 10th to 90th percentile, and how many runs reached it.\n\n";
    // Has to agree with the test in SummariseRuns that creates "differences", as the rows read
    // that object whenever this is true. Header, rule line and rows all add their extra column
    // under this flag.
    bool compare = tunings.size() > 1;
    md << "| milestone |";
    for (const Json& tuning : tunings) {
        std::string label = tuning["label"].get<std::string>();
        md << " " << label << " median | " << label << " 10th-90th | " << label << " reached |";
    }
    if (compare)
        md << " difference |";
    md << "\n|---|";
    for (std::size_t t = 0; t < tunings.size(); ++t)
        md << "---|---|---|";
    if (compare)
        md << "---|";
    md << "\n";
    for (auto it = tunings[0]["milestones"].begin(); it != tunings[0]["milestones"].end(); ++it) {
        const std::string& name = it.key();
        md << "| " << name << " |";
        for (const Json& tuning : tunings)
            md << " " << Cell(tuning["milestones"][name], tuning["runs"].get<std::size_t>())
               << " |";
        if (compare) {
            const Json& difference = summary["differences"][name];
            if (difference.is_null()) {
                md << " - |";
            } else {
                double seconds = difference.get<double>();
                // The sign is printed apart from the time: -90 becomes -1:30, and a difference of
                // 0 shows as +0:00.
                md << " " << (seconds < 0 ? "-" : "+") << MinutesSeconds(std::fabs(seconds))
                   << " |";
            }
        }
        md << "\n";
    }
    md << "\n## Money, income and level\n\n";
    md << "Median over the runs (line) and 10th to 90th percentile (band), against game time.\n\n";
    md << "![money](money.png)\n\n![income a minute](income.png)\n\n![level](level.png)\n\n";
    md << "## Stalls\n\n";
    md << "Stretches of more than two minutes in which the player had nothing it could afford "
          "or place, with what it was waiting for.\n\n";
    for (const Json& tuning : tunings) {
        std::string label = tuning["label"].get<std::string>();
        if (tuning["stalls"].empty()) {
            md << "`" << label << "`: none.\n\n";
            continue;
        }
        md << "`" << label << "`, by cause:\n\n| cause | stalls | median length | longest |\n"
           << "|---|---|---|---|\n";
        for (const Json& cause : tuning["stallCauses"]) {
            md << "| " << cause["cause"].get<std::string>() << " | " << cause["count"] << " | "
               << MinutesSeconds(cause["medianSeconds"].get<double>()) << " | "
               << MinutesSeconds(cause["longestSeconds"].get<double>()) << " |\n";
        }
        md << "\nEach stall:\n\n| seed | from | length | cause |\n|---|---|---|---|\n";
        std::size_t listed = 0;
        for (const Json& stall : tuning["stalls"]) {
            // Counts before it compares, so 40 rows are printed and the 41st stall brings the
            // closing line instead. With 45 stalls that line says 5 more.
            if (++listed > kListedStalls) {
                md << "| ... | | | " << tuning["stalls"].size() - kListedStalls
                   << " more in report.json |\n";
                break;
            }
            md << "| " << stall["seed"] << " | " << MinutesSeconds(stall["start"].get<double>())
               << " | " << MinutesSeconds(stall["seconds"].get<double>()) << " | "
               << stall["cause"].get<std::string>() << " |\n";
        }
        md << "\n";
    }
    md << "## Pieces\n\nPer run, median (10th-90th percentile).\n\n";
    md << "| tuning | placed | discarded | discarded per piece placed |\n|---|---|---|---|\n";
    for (const Json& tuning : tunings) {
        const Json& pieces = tuning["pieces"];
        md << "| " << tuning["label"].get<std::string>() << " | " << SpreadText(pieces["placed"])
           << " | " << SpreadText(pieces["discarded"]) << " | "
           << pieces["discardedPerPlaced"].get<double>() << " |\n";
    }
    md << "\n## Ads and offers seen\n\nPer run, median (10th-90th percentile).\n\n";
    md << "| tuning | interstitials | rewarded videos | offers shown | offers accepted | "
          "offers by kind |\n|---|---|---|---|---|---|\n";
    for (const Json& tuning : tunings) {
        const Json& ads = tuning["adsAndOffers"];
        std::string kinds;
        for (auto it = ads["byOffer"].begin(); it != ads["byOffer"].end(); ++it)
            kinds += (kinds.empty() ? "" : ", ") + it.key() + " " +
                     Number(it.value()["median"].get<double>());
        md << "| " << tuning["label"].get<std::string>() << " | "
           << SpreadText(ads["interstitials"]) << " | " << SpreadText(ads["rewardedVideos"])
           << " | " << SpreadText(ads["offersShown"]) << " | " << SpreadText(ads["offersAccepted"])
           << " | " << (kinds.empty() ? "-" : kinds) << " |\n";
    }
    bool inSessions = false;
    for (const Json& tuning : tunings)
        inSessions = inSessions || tuning.contains("sessions");
    if (inSessions) {
        md << "\n## Sessions\n\nThe game closed after each session and started again after the "
              "time away; milestones are in playing time. Per run, median (10th-90th "
              "percentile).\n\n";
        md << "| tuning | sessions | minutes away between two | offline earnings cards | "
              "offline earnings collected ($) |\n|---|---|---|---|---|\n";
        for (const Json& tuning : tunings) {
            if (!tuning.contains("sessions"))
                continue;
            const Json& played = tuning["sessions"];
            md << "| " << tuning["label"].get<std::string>() << " | "
               << SpreadText(played["played"]) << " | "
               << Number(played["awayMinutes"].get<double>()) << " | "
               << SpreadText(played["offlineCards"]) << " | "
               << SpreadText(played["offlineEarnings"]) << " |\n";
        }
    }
    md << "\nWall time of one run: median "
       << Number(tunings[0]["wallSecondsPerRun"]["median"].get<double>()) << " s.\n";
    return md.str();
}

}  // namespace

// Rounds to whole seconds before it splits them, so 59.6 gives 1:00 and not 0:60. Callers pass
// values from 0 up; for a negative one the quotient and the remainder would both carry the sign.
// Infinity and NaN are caught first because llround has no defined result for them.
std::string MinutesSeconds(double seconds) {
    if (!std::isfinite(seconds))
        return "-";
    long long whole = std::llround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

Json SummariseRuns(const ReportSettings& settings, const std::vector<TuningRuns>& tunings) {
    std::vector<std::string> names = MilestoneNames(tunings);
    Json summary = Json::object();
    summary["strategy"] = settings.strategy;
    summary["minutes"] = settings.minutes;
    if (!settings.until.empty())
        summary["until"] = settings.until;
    summary["wallSeconds"] = Round1(settings.wallSeconds);
    summary["parallel"] = settings.parallel;
    Json list = Json::array();
    for (const TuningRuns& tuning : tunings)
        list.push_back(Summarise(tuning, names, settings.minutes));
    if (list.size() > 1) {
        // Second tuning minus first, milestone by milestone (medians; null where one never got
        // there).
        Json differences = Json::object();
        // Compares the first two tunings only. A negative figure means that the second was
        // quicker: medians of 300 and 240 give -60. A null is stored rather than no key at all, so
        // that Markdown can look up each name.
        for (const std::string& name : names) {
            const Json& a = list[0]["milestones"][name];
            const Json& b = list[1]["milestones"][name];
            differences[name] =
                a.contains("median") && b.contains("median")
                    ? Json(Round1(b["median"].get<double>() - a["median"].get<double>()))
                    : Json();
        }
        summary["differences"] = differences;
    }
    summary["tunings"] = list;
    return summary;
}

std::string WriteReport(const ReportSettings& settings, const std::vector<TuningRuns>& tunings) {
    // Only the first tuning has to have runs; a second one without any still goes into the report.
    if (tunings.empty() || tunings.front().runs.empty())
        return "no run finished";
    Json summary = SummariseRuns(settings, tunings);
    {
        std::ofstream out(settings.folder + "/report.json", std::ios::trunc);
        out << summary.dump(2) << '\n';
        if (!out)
            return "cannot write " + settings.folder + "/report.json";
    }
    {
        std::ofstream out(settings.folder + "/report.md", std::ios::trunc);
        out << Markdown(settings, summary);
        if (!out)
            return "cannot write " + settings.folder + "/report.md";
    }
    struct Plot {
        const char* file;
        const char* key;
        const char* title;
    };
    const Plot plots[] = {{"money.png", "money", "Money ($)"},
                          {"income.png", "incomePerMinute", "Income a minute ($)"},
                          {"level.png", "level", "Level"}};
    // Each plot gets one line per tuning, with seconds turned into minutes. The key picks the band
    // SeriesBands stored under that name, whose arrays are as long as the time line, so k fits all
    // of them.
    for (const Plot& plot : plots) {
        std::vector<PlotSeries> series;
        for (const Json& tuning : summary["tunings"]) {
            PlotSeries line;
            line.label = tuning["label"].get<std::string>();
            for (const Json& t : tuning["series"]["time"])
                line.minutes.push_back(t.get<double>() / 60.0);
            const Json& band = tuning["series"][plot.key];
            for (std::size_t k = 0; k < line.minutes.size(); ++k) {
                line.median.push_back(band["median"][k].get<double>());
                line.low.push_back(band["p10"][k].get<double>());
                line.high.push_back(band["p90"][k].get<double>());
            }
            series.push_back(std::move(line));
        }
        std::string error;
        if (!DrawPlot(settings.folder + "/" + plot.file, plot.title, series, &error))
            return error;
    }
    return {};
}

}  // namespace app
