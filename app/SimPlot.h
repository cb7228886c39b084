#pragma once

#include <string>
#include <vector>

namespace app {

// One tuning's line in a plot: the median against game minutes and the band around it.
struct PlotSeries {
    std::string label;
    std::vector<double> minutes, median, low, high;
};

// Draws the lines (and their bands) into a PNG with axes, ticks and a legend; false with
// `error` set when the file cannot be written.
bool DrawPlot(const std::string& path, const std::string& title,
              const std::vector<PlotSeries>& series, std::string* error);

}  // namespace app
