// The survey's Lambert grids, built from the settings window's texts as a survey
// start builds them, against PROJ's lcc on the same definition: within 1 cm.

#include "SurveyFakes.h"

#include "navigation/survey/GridProjection.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace skerra::survey;
using surveytest::wgs84Grid;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// Easting and northing from PROJ for one point.
PJ_COORD projLcc(const std::string& definition, double latitude, double longitude)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* pj = proj_create(context, definition.c_str());
    PJ_COORD out = proj_coord(HUGE_VAL, HUGE_VAL, 0, 0);
    if (pj) {
        out = proj_trans(pj, PJ_FWD, proj_coord(longitude * kDeg, latitude * kDeg, 0, 0));
        proj_destroy(pj);
    }
    proj_context_destroy(context);
    return out;
}

TEST(GridProjectionAgreesWithProj, LambertWithOneAndTwoParallels)
{
    const struct {
        const char* what;
        bool oneParallel;
        const char *sp1, *sp2, *origin, *meridian, *scale;
        const char* proj;
    } grids[] = {
        // The parallels' edits hold what a disabled edit may hold: they are not read.
        {"one parallel", true, "", "abc", "39", "27", "0.9996",
         "+proj=lcc +lat_1=39 +lat_0=39 +lon_0=27 +k_0=0.9996 +x_0=500000 +y_0=250000 +ellps=WGS84"},
        {"one parallel, south", true, "x", "", "-35.5", "149", "1",
         "+proj=lcc +lat_1=-35.5 +lat_0=-35.5 +lon_0=149 +k_0=1 +x_0=500000 +y_0=250000 +ellps=WGS84"},
        {"two parallels", false, "36", "42", "39", "27", "",
         "+proj=lcc +lat_1=36 +lat_2=42 +lat_0=39 +lon_0=27 +x_0=500000 +y_0=250000 +ellps=WGS84"},
    };
    const struct {
        double dLat, dLon;
    } points[] = {{0, 0}, {0.5, 0.7}, {-1.2, -2.5}, {2.0, 1.0}, {-0.3, 3.0}};
    for (const auto& grid : grids) {
        GridSettingsTexts g = wgs84Grid();
        g.useLambert = true;
        g.lambert1SP = grid.oneParallel;
        g.lccStandardParallel1 = grid.sp1;
        g.lccStandardParallel2 = grid.sp2;
        g.lccLatitudeOfOrigin = grid.origin;
        g.lccCentralMeridian = grid.meridian;
        g.lccScaleFactor = grid.scale;
        g.lccFalseEasting = "500000";
        g.lccFalseNorthing = "250000";
        std::string problem;
        auto projection = GridProjection::Build(g, problem);
        ASSERT_TRUE(projection) << grid.what << ": " << problem;
        const double latitude0 = skerra::StrToFloat(grid.origin), longitude0 = skerra::StrToFloat(grid.meridian);
        for (const auto& p : points) {
            const double latitude = latitude0 + p.dLat, longitude = longitude0 + p.dLon;
            const auto ours = projection->Project(latitude, longitude, 0);
            const PJ_COORD reference = projLcc(grid.proj, latitude, longitude);
            ASSERT_TRUE(ours) << grid.what;
            EXPECT_NEAR(ours->easting, reference.xy.x, 0.01) << grid.what << " at " << latitude << ", " << longitude;
            EXPECT_NEAR(ours->northing, reference.xy.y, 0.01) << grid.what << " at " << latitude << ", " << longitude;
        }
    }
}

}  // namespace
