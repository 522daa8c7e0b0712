#include "tools/levelgen/ContentWriter.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace levelgen {
namespace {

namespace fs = std::filesystem;

constexpr double kPickupScale = 0.5;
constexpr const char* kBossDeathTween = "Death";  // the boss's fall, played by its death animation

// The missiles every weapon fires: launched along the spawn point's forward, which looks at the
// boss, and homing onto the boss's aim point from anywhere in the arena.
constexpr double kMissileSpeed = 18;
constexpr double kMissileLifeTime = 5;
constexpr double kMissileSearchRange = 30;  // beyond the boss's start from the spawn point
constexpr int kMissileSearchAngle = 90;
constexpr double kMissileGuidance = 10;

double Metres(int cm) { return cm / 100.0; }

Json Vec3(double x, double y, double z) { return Json::array({x, y, z}); }
Json Colour(const Rgb& c) { return Json::array({c.r, c.g, c.b}); }
Json Colour(double r, double g, double b, double a) { return Json::array({r, g, b, a}); }

Rgb ProjectileColour(std::size_t row, int variant) {
    const double hue = static_cast<double>(row) / static_cast<double>(Catalogue().size());
    // A plain hue wheel at full saturation, lighter by variant; three decimals.
    const double h6 = hue * 6;
    const int sector = static_cast<int>(h6);
    const double f = h6 - sector;
    const double v = 0.8 + 0.1 * variant;
    const double r[6] = {v, v * (1 - f), 0, 0, v * f, v};
    const double g[6] = {v * f, v, v, v * (1 - f), 0, 0};
    const double b[6] = {0, 0, v * f, v, v, v * (1 - f)};
    auto round3 = [](double x) { return std::round(x * 1000) / 1000; };
    return {round3(r[sector]), round3(g[sector]), round3(b[sector])};
}

// A user-interface element's rectangle.
Json Rect(Json anchorMin, Json anchorMax, Json pivot, Json anchoredPosition, Json sizeDelta) {
    return {{"type", "RectTransform"},
            {"anchorMin", std::move(anchorMin)},
            {"anchorMax", std::move(anchorMax)},
            {"pivot", std::move(pivot)},
            {"anchoredPosition", std::move(anchoredPosition)},
            {"sizeDelta", std::move(sizeDelta)}};
}
Json Centred(double width, double height, double x = 0, double y = 0) {
    return Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {x, y}, {width, height});
}
Json Stretched(double inset) { return Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0.0 - 2 * inset, 0.0 - 2 * inset}); }

// The boss's world-space health bar: child 0 carries the slider, whose fill is the red bar.
Json HealthBar(const BossLook& look, double health) {
    Json fill = {{"name", "Fill"},
                 {"layer", "UI"},
                 {"components", Json::array({Stretched(3), {{"type", "Image"},
                                                            {"color", Colour(0.9, 0.15, 0.12, 1)},
                                                            {"raycastTarget", false}}})}};
    Json slider = {{"name", "Slider"},
                   {"layer", "UI"},
                   {"components",
                    Json::array({Stretched(0),
                                 {{"type", "Image"}, {"color", Colour(0.08, 0.08, 0.1, 0.85)}, {"raycastTarget", false}},
                                 {{"type", "Slider"},
                                  {"interactable", false},
                                  {"transition", "None"},
                                  {"minValue", 0},
                                  {"maxValue", health},
                                  {"value", health},
                                  {"fillRect", "HealthBar/Slider/Fill"}}})},
                   {"children", Json::array({fill})}};
    // The boss faces -z, so the bar turns back to face the camera behind the hole.
    return {{"name", "HealthBar"},
            {"layer", "UI"},
            {"position", Vec3(0, look.heightM + 0.6, 0)},
            {"rotation", Vec3(0, 180, 0)},
            {"scale", Vec3(0.01, 0.01, 0.01)},
            {"components", Json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                                        Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {200, 26})})},
            {"children", Json::array({slider})}};
}

std::string GroupName(const SpawnGroup& g) { return g.weapon->TypeName() + " Points"; }
std::string PointName(std::size_t i) { return "Point " + std::to_string(i + 1); }

}  // namespace

// Each weapon type has its own shape, and its colour (brighter for better variants), so a player
// tells the pickups apart at a glance.
const char* PickupMesh(std::size_t row) {
    static const char* const kMeshes[] = {"Box", "Capsule", "Cylinder", "Sphere", "Sphere",
                                          "Box", "Cylinder", "Capsule", "Cylinder", "Box"};
    return kMeshes[row % (sizeof kMeshes / sizeof kMeshes[0])];
}

Json PickupPrefab(const WeaponDesign& weapon, int variant) {
    const std::size_t row = static_cast<std::size_t>(&weapon - Catalogue().data());
    Json j;
    j["name"] = weapon.TypeName() + "_" + std::to_string(variant);
    j["tag"] = weapon.Tag();
    j["scale"] = {kPickupScale, kPickupScale, kPickupScale};
    // Resting pickups are kinematic; the hole's magnet makes them dynamic and pulls them in.
    j["components"] = Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"mass", 1.0}},
                                   {{"type", "BoxCollider"}},
                                   {{"type", "CollectablesMove"}},
                                   {{"type", "MeshRenderer"},
                                    {"mesh", PickupMesh(row)},
                                    {"material", {{"color", Colour(ProjectileColour(row, variant))}}}}});
    return j;
}

Json ProjectilePrefab(const WeaponDesign& weapon, int variant) {
    // Each weapon's missiles have their own colour, brighter for better variants.
    const std::size_t row = static_cast<std::size_t>(&weapon - Catalogue().data());
    const Rgb colour = ProjectileColour(row, variant);

    Json homing;
    homing["type"] = "SmartMissile3D";
    homing["m_lifeTime"] = kMissileLifeTime;
    homing["m_searchRange"] = kMissileSearchRange;
    homing["m_searchAngle"] = kMissileSearchAngle;
    // Once acquired, the boss stays the target: the missile turns to face +x after every steering
    // step, so a range test on its facing would drop the boss straight away.
    homing["m_canLooseTarget"] = false;
    homing["m_guidanceIntensity"] = kMissileGuidance;
    homing["m_targetTag"] = "Ennemy";

    Json trail = {{"name", "Trail"},
                  {"components", Json::array({{{"type", "ParticleEffect"},
                                               {"playOnAwake", true},
                                               {"looping", true},
                                               {"duration", 1.0},
                                               {"lifetime", 0.3},
                                               {"rate", 20.0},
                                               {"speed", 0.5},
                                               {"size", 0.15},
                                               {"color", Colour(colour)}}})}};
    Json body = {{"name", "Body"},
                 {"scale", Vec3(0.4, 0.4, 0.8)},
                 {"components", Json::array({{{"type", "MeshRenderer"},
                                              {"mesh", "Capsule"},
                                              {"material", {{"color", Colour(colour)}}}}})}};
    Json j;
    j["name"] = weapon.TypeName() + "_" + std::to_string(variant) + "_Missile";
    j["layer"] = "Projectile";  // missiles pass through one another (the game sets the matrix)
    j["scale"] = Vec3(kPickupScale, kPickupScale, kPickupScale);
    j["components"] = Json::array(
        {{{"type", "Rigidbody"}, {"useGravity", false}, {"collisionDetectionMode", "ContinuousDynamic"}},
         {{"type", "CapsuleCollider"}, {"radius", 0.2}, {"height", 0.8}, {"direction", 2}},
         {{"type", "damage"}},
         homing,
         {{"type", "ProjectileLaunch"}, {"speed", kMissileSpeed}}});
    j["children"] = Json::array({body, trail});
    return j;
}

Json WeaponRegistryPrefab() {
    Json weapons = Json::array();
    for (const WeaponDesign& w : Catalogue()) {
        Json pickups = Json::array();
        Json projectiles = Json::array();
        Json sprites = Json::array();
        for (int v = 0; v < kVariants; ++v) {
            pickups.push_back({{"weaponPrefab", w.PickupAsset(v)}, {"damage", w.damage[static_cast<std::size_t>(v)]}});
            // Every shot takes the pickup variant's damage; the projectile keeps a copy for reference.
            projectiles.push_back(
                {{"weaponPrefab", w.ProjectileAsset(v)}, {"damage", w.damage[static_cast<std::size_t>(v)]}});
            sprites.push_back(w.SpriteAsset(v));
        }
        Json record;
        record["weaponName"] = w.weaponName;
        record["soundState"] = w.soundState;
        record["type"] = w.TypeName();
        record["weaponLevelPrefab"] = pickups;
        record["projectiles"] = projectiles;
        record["weaponTag"] = w.Tag();
        record["fireRate"] = w.fireRate;
        record["distanceFactor"] = w.distanceFactor;
        record["weaponSprites"] = sprites;
        weapons.push_back(record);
    }
    Json registry;
    registry["type"] = "WeaponManager";
    registry["isCheatBuild"] = false;
    registry["gameWeapons"] = weapons;
    registry["buttonPrefab"] = kWeaponButtonAsset;

    Json j;
    j["name"] = "WeaponManager";
    j["components"] = Json::array({registry, Json{{"type", "KeepAcrossScenesScript"}}});
    return j;
}

Json LevelPrefab(const LevelDesign& level) {
    Json types = Json::array();
    Json groups = Json::array();
    Json children = Json::array();
    // A box one unit deep whose top is the arena's surface: the hole walks it and cuts it.
    children.push_back({{"name", "Floor"},
                        {"position", {0.0, -0.5, Metres(level.floorCentreZCm)}},
                        {"scale", {Metres(level.floorWidthCm), 1.0, Metres(level.floorDepthCm)}},
                        {"components", Json::array({{{"type", "BoxCollider"}},
                                                    {{"type", "NavSurface"}},
                                                    {{"type", "MeshRenderer"},
                                                     {"mesh", "Box"},
                                                     {"cutByOpenings", true},
                                                     {"material", {{"color", Colour(0.58, 0.78, 0.45, 1)}}}}})}});
    for (const SpawnGroup& g : level.groups) {
        types.push_back(g.weapon->TypeName());
        Json refs = Json::array();
        Json points = Json::array();
        for (std::size_t i = 0; i < g.points.size(); ++i) {
            refs.push_back(GroupName(g) + "/" + PointName(i));
            points.push_back({{"name", PointName(i)},
                              {"position", {Metres(g.points[i].x), Metres(kPickupHeightCm), Metres(g.points[i].z)}}});
        }
        groups.push_back({{"type", g.weapon->TypeName()}, {"weaponTag", g.weapon->Tag()}, {"positions", refs}});
        children.push_back({{"name", GroupName(g)}, {"children", points}});
    }
    Json container;
    container["type"] = "LevelContainer";
    container["weaponsInlevel"] = types;
    container["bossHealth"] = level.BossHealth();
    container["numberOfObjects"] = level.NumberOfObjects();
    container["weaponPositions"] = groups;

    Json j;
    j["name"] = "Level " + std::to_string(level.number);
    j["components"] = Json::array({container});
    j["children"] = children;
    return j;
}

Json BossPrefab(const LevelDesign& level, const BossLook& look) {
    Json parts = Json::array();
    for (const BossPart& p : look.parts)
        parts.push_back({{"name", p.name},
                         {"position", Vec3(p.position[0], p.position[1], p.position[2])},
                         {"scale", Vec3(p.scale[0], p.scale[1], p.scale[2])},
                         {"components", Json::array({{{"type", "MeshRenderer"},
                                                      {"mesh", p.mesh},
                                                      {"material", {{"color", Colour(p.colour)}}}}})}});
    Json controller;
    controller["type"] = "BossMananger";
    controller["BossBloodSlider"] = "HealthBar";
    controller["bossHealth"] = level.BossHealth();
    controller["moveSpeed"] = kBossMoveSpeed;
    controller["attackRange"] = kBossAttackRange;
    controller["shootRange"] = kBossShootRange;
    controller["stoppingDistance"] = kBossStoppingDistance;

    // The weapon controller aims at this point and the homing missiles search for its tag.
    Json aim = {{"name", "AimPoint"},
                {"tag", "Ennemy"},
                {"position", Vec3(0, look.aimHeightM, 0)},
                {"components", Json::array({{{"type", "SphereCollider"}, {"radius", look.aimRadiusM}}})}};

    Json j;
    j["name"] = "Boss_" + std::to_string(look.number);
    j["position"] = Vec3(0, 0, Metres(kBossStartZCm));
    j["rotation"] = Vec3(0, 180, 0);  // facing the hole
    j["components"] = Json::array(
        {controller,
         {{"type", "Animator"}, {"controller", kBossControllerAsset}},
         // Kinematic: the controller walks it, and the missiles' bodies still collide with it.
         {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
         {{"type", "BoxCollider"},
          {"center", Vec3(0, look.heightM / 2, 0)},
          {"size", Vec3(look.widthM, look.heightM, look.depthM)}},
         // The fall the death animation plays: backwards about its feet, away from the hole.
         {{"type", "TweenAnimation"},
          {"animation", "LocalRotate"},
          {"to", Vec3(-80, 180, 0)},
          {"duration", 0.6},
          {"ease", "InQuad"},
          {"autoPlay", false},
          {"id", kBossDeathTween}}});
    j["children"] = Json::array({{{"name", "Model"}, {"children", parts}}, aim, HealthBar(look, level.BossHealth())});
    return j;
}

Json BossAnimatorController() {
    auto is = [](const char* name, bool value) { return Json{{"bool", name}, {"equals", value}}; };
    Json states = Json::array();
    states.push_back({{"name", "Idle"},
                      {"length", 1.0},
                      {"loop", true},
                      {"transitions", Json::array({{{"to", "Attack"}, {"conditions", Json::array({is("IsAttacking", true)})}},
                                                   {{"to", "Walk"}, {"conditions", Json::array({is("IsMoving", true)})}}})}});
    states.push_back({{"name", "Walk"},
                      {"length", 0.8},
                      {"loop", true},
                      {"transitions", Json::array({{{"to", "Attack"}, {"conditions", Json::array({is("IsAttacking", true)})}},
                                                   {{"to", "Idle"}, {"conditions", Json::array({is("IsMoving", false)})}}})}});
    // The strike lands 0.6 s into every pass of the looping attack; only the first decides a fight.
    states.push_back(
        {{"name", "Attack"},
         {"length", 1.2},
         {"loop", true},
         {"events", Json::array({{{"time", 0.6}, {"method", "PlayAttackEffect"}}})},
         {"transitions",
          Json::array({{{"to", "Walk"}, {"conditions", Json::array({is("IsAttacking", false), is("IsMoving", true)})}},
                       {{"to", "Idle"}, {"conditions", Json::array({is("IsAttacking", false), is("IsMoving", false)})}}})}});
    states.push_back({{"name", "Hit"}, {"length", 0.3}, {"transitions", Json::array({{{"to", "Idle"}, {"exitTime", 1.0}}})}});
    states.push_back({{"name", "Dead"},
                      {"length", 1.5},
                      {"events", Json::array({{{"time", 0.0}, {"method", "PlayById"}, {"argument", kBossDeathTween}}})}});

    Json j;
    j["parameters"] = {{"bools", {{"IsMoving", false}, {"IsAttacking", false}, {"IsDead", false}}},
                       {"triggers", Json::array({"TriggerTakeDamage", "IsDead"})}};
    j["defaultState"] = "Idle";
    j["states"] = states;
    // A hit flinches the boss unless it is striking or dead, so hits never put off its strike.
    j["anyState"] = Json::array(
        {{{"to", "Dead"}, {"conditions", Json::array({{{"trigger", "IsDead"}}})}},
         {{"to", "Hit"},
          {"conditions", Json::array({{{"trigger", "TriggerTakeDamage"}}, is("IsAttacking", false), is("IsDead", false)})},
          {"canTransitionToSelf", true}}});
    return j;
}

Json WeaponButtonPrefab() {
    Json events = {{"type", "GunEvent"}, {"weaponIcon", "Icon"}, {"weaponAmmo", "Ammo"}};
    Json icon = {{"name", "Icon"},
                 {"layer", "UI"},
                 {"components", Json::array({Centred(110, 110, 0, 12),
                                             {{"type", "Image"}, {"raycastTarget", false}, {"preserveAspect", true}}})}};
    Json ammo = {{"name", "Ammo"},
                 {"layer", "UI"},
                 {"components", Json::array({Rect({0, 0}, {1, 0}, {0.5, 0}, {0, 4}, {0, 40}),
                                             {{"type", "Text"}, {"text", "0"}, {"fontSize", 32}, {"alignment", "MiddleCenter"}}})}};
    // Child 2: shown on the first button until its weapon's first shot. As wide as the button, on
    // two lines, so that it stays on screen above the first of six buttons.
    Json hint = {{"name", "Hint"},
                 {"layer", "UI"},
                 {"active", false},
                 {"components", Json::array({Rect({0.5, 1}, {0.5, 1}, {0.5, 0}, {0, 12}, {160, 76}),
                                             {{"type", "Text"},
                                              {"text", "HOLD TO FIRE"},
                                              {"fontSize", 30},
                                              {"alignment", "MiddleCenter"}}})}};
    Json j;
    j["name"] = "WeaponButton";
    j["layer"] = "UI";
    j["components"] = Json::array({Centred(160, 160),
                                   {{"type", "Image"}, {"sprite", "Sprites/UI/RoundedRect"}, {"color", Colour(0.16, 0.18, 0.24, 0.92)}},
                                   {{"type", "Button"}},
                                   {{"type", "CanvasGroup"}},
                                   events});
    j["children"] = Json::array({icon, ammo, hint});
    return j;
}

std::vector<Asset> AllAssets() {
    std::vector<Asset> assets;
    for (const WeaponDesign& w : Catalogue())
        for (int v = 0; v < kVariants; ++v) {
            assets.emplace_back(w.PickupAsset(v), PickupPrefab(w, v));
            assets.emplace_back(w.ProjectileAsset(v), ProjectilePrefab(w, v));
        }
    assets.emplace_back(kWeaponButtonAsset, WeaponButtonPrefab());
    assets.emplace_back("Services/WeaponManager", WeaponRegistryPrefab());
    for (int n = 1; n <= kLevelCount; ++n) assets.emplace_back("Levels/Level " + std::to_string(n), LevelPrefab(DesignLevel(n)));
    assets.emplace_back(kBossControllerAsset, BossAnimatorController());
    for (int n = 1; n <= kLevelCount; ++n)
        assets.emplace_back("Bosses/Boss_" + std::to_string(n), BossPrefab(DesignLevel(n), DesignBoss(n)));
    return assets;
}

std::string WriteAssets(const std::string& contentDir, const std::vector<Asset>& assets) {
    for (const auto& [path, doc] : assets) {
        const fs::path file = fs::path(contentDir) / (path + ".json");
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return file.parent_path().string() + ": cannot create the folder: " + ec.message();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.close();
        if (!out) return file.string() + ": cannot write the file";
    }
    return {};
}

}  // namespace levelgen
