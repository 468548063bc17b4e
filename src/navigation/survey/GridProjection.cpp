#include "GridProjection.h"

#include "geodesy/TMScaleConvergence.h"
#include "platform/NumberText.h"
#include "shell/GridParameters.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace skerra::survey {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The number in an edit the grid uses; its text has been checked.
double number(const GridSettingsTexts& settings, std::string GridSettingsTexts::*member)
{
    return skerra::tryParseDouble(settings.*member).value_or(0.0);
}

// What the event log says of an edit whose text makes no grid.
std::string faultText(const skerra::GridParameterFault& f)
{
    const std::string name = f.parameter ? f.parameter->name : f.control;
    if (f.problem == skerra::GridParameterProblem::NoGrid) return name + " gives no grid: '" + f.text + "'";
    return "bad value in " + name + ": '" + f.text + "'";
}

bool sameAngle(double a, double b) { return std::fabs(a - b) <= 1e-12; }

}  // namespace

GeodesyParameterTexts BuildParameterTexts(const GridSettingsTexts& s)
{
    GeodesyParameterTexts t;
    t.datum = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 ";
    for (const std::string* e : {&s.semiMajorAxis, &s.flattening, &s.scalePpm, &s.rotationX, &s.rotationY,
                                 &s.rotationZ, &s.shiftX, &s.shiftY, &s.shiftZ})
        t.datum += (e == &s.semiMajorAxis ? "" : " ") + *e;
    t.ellipsoid = "6378137.0 0.0033528106647474 " + s.semiMajorAxis + " " + s.flattening;
    t.tm = s.centralMeridian + " " + s.referenceLatitude + " " + s.scaleFactor + " " + s.falseEasting + " "
        + s.falseNorthing;
    return t;
}

std::unique_ptr<GridProjection> GridProjection::Build(const GridSettingsTexts& s, std::string& problem,
                                                      GridFault* fault)
{
    problem.clear();
    if (fault) *fault = {};
    const bool noDatum = skerra::trimBlanks(s.semiMajorAxis).empty();
    if (noDatum || (!s.useLambert && skerra::trimBlanks(s.centralMeridian).empty())) {
        problem = "the grid is not configured (datum or projection empty)";
        if (fault) *fault = {noDatum ? "edSMA" : "edCM", noDatum ? s.semiMajorAxis : s.centralMeridian};
        return nullptr;
    }
    if (const auto bad = skerra::firstGridParameterFault(s, skerra::EmptyEdits::Refused)) {
        problem = faultText(*bad);
        if (fault) *fault = {bad->control, bad->text};
        return nullptr;
    }
    std::unique_ptr<GridProjection> p(new GridProjection);
    p->texts_ = BuildParameterTexts(s);
    p->lambert_ = s.useLambert;
    p->lambert1SP_ = s.lambert1SP;

    using G = GridSettingsTexts;
    p->a_ = number(s, &G::semiMajorAxis);
    p->f_ = number(s, &G::flattening);
    // Numbers that read, each within its rule, and still no grid: the group is named.
    const auto fail = [&](std::string message, const char* group) {
        problem = std::move(message);
        if (fault) *fault = {group, {}};
        return nullptr;
    };
    if (!p->lambert_) {
        p->centralMeridian_ = number(s, &G::centralMeridian);
        p->scaleFactor_ = number(s, &G::scaleFactor);
        p->tm_ = geodesy::WgsToGridConverter::fromTexts(p->texts_.datum, p->texts_.tm, p->texts_.ellipsoid);
        if (!p->tm_) return fail("bad value in the Transverse Mercator parameters", "gbTM");
        return p;
    }
    const double phi0 = number(s, &G::lccLatitudeOfOrigin) * kDegree;
    const double lambda0 = number(s, &G::lccCentralMeridian) * kDegree;
    const double fe = number(s, &G::lccFalseEasting);
    const double fn = number(s, &G::lccFalseNorthing);
    p->centralMeridian_ = lambda0 / kDegree;
    const auto datum = geodesy::parseDatumParameters(p->texts_.datum);
    if (datum) p->datum_.emplace(*datum);
    // The module keeps its previous definition when it rejects one: compare.
    double a, f, o, c, e, nn, k, q1, q2;
    if (p->lambert1SP_) {
        const double k0 = number(s, &G::lccScaleFactor);
        p->coneConstant_ = p->lcc_.setup1SP(p->a_, p->f_, phi0, lambda0, fe, fn, k0);
        p->lcc_.getParams1SP(&a, &f, &o, &c, &e, &nn, &k);
        if (!datum || !sameAngle(o, phi0) || !sameAngle(c, lambda0) || k != k0 || a != p->a_)
            return fail("bad value in the Lambert (one parallel) parameters", "gbLCC");
    } else {
        const double sp1 = number(s, &G::lccStandardParallel1) * kDegree;
        const double sp2 = number(s, &G::lccStandardParallel2) * kDegree;
        p->coneConstant_ = p->lcc_.setup2SP(p->a_, p->f_, phi0, lambda0, sp1, sp2, fe, fn);
        p->lcc_.getParams2SP(&a, &f, &o, &c, &q1, &q2, &e, &nn);
        if (!datum || !sameAngle(q1, sp1) || !sameAngle(q2, sp2) || !sameAngle(c, lambda0) || a != p->a_)
            return fail("bad value in the Lambert (two parallels) parameters", "gbLCC");
    }
    return p;
}

std::optional<GridFix> GridProjection::Project(double latitude, double longitude, double altitude)
{
    GridFix fix;
    if (!lambert_) {
        const auto grid = tm_->toGrid(latitude, longitude);
        if (!grid) return std::nullopt;
        fix.easting = double(grid->easting);
        fix.northing = double(grid->northing);
        fix.convergence = geodesy::tmScaleConvergence(a_, f_, latitude, longitude, centralMeridian_, scaleFactor_)
                              .convergence;
        return fix;
    }
    const auto local = datum_->toTargetGeodetic({latitude, longitude, altitude});
    if (!local) return std::nullopt;
    const double phi = double(local->latitude) * kDegree;
    const double lambda = double(local->longitude) * kDegree;
    const int error = lambert1SP_ ? lcc_.geodeticToLCC(phi, lambda, &fix.easting, &fix.northing)
                                  : lcc_.geodeticToLCC2SP(phi, lambda, &fix.easting, &fix.northing);
    if (error != 0) return std::nullopt;
    // Meridians converge on the cone's apex: true north lies n x (lambda - lambda0)
    // to the west of grid north east of the central meridian, as with TM.
    fix.convergence = -coneConstant_ * (double(local->longitude) - centralMeridian_);
    return fix;
}

}  // namespace skerra::survey
