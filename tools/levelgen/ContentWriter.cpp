#include "tools/levelgen/ContentWriter.h"

#include <cmath>
#include <filesystem>

#include "tools/levelspawner/ContentFiles.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

constexpr double kPickupScale = 0.5;
constexpr const char* kBossDeathTween = "Death";  // the boss's fall, played by its death animation

// The missiles every weapon fires: launched along the spawn point's forward, which looks at the
// boss, and homing onto the boss's aim point from anywhere in the arena.
constexpr double kMissileSpeed = 18;
constexpr double kMissileSearchRange = 30;  // beyond the boss's start from the spawn point
constexpr int kMissileSearchAngle = 90;

// Dividing by 100.0 keeps the fraction: 150 cm becomes 1.5, where an integer division would give
// 1.
double Metres(int cm) { return cm / 100.0; }

Json Vec3(double x, double y, double z) { return Json::array({x, y, z}); }
Json Colour(const Rgb& c) { return Json::array({c.r, c.g, c.b}); }
Json Colour(double r, double g, double b, double a) { return Json::array({r, g, b, a}); }

// Pickups and missiles both take their colour from here, so a weapon's shots match the pickup they
// came from.
Rgb ProjectileColour(std::size_t row, int variant) {
    const double hue = static_cast<double>(row) / static_cast<double>(Catalogue().size());
    // A plain hue wheel at full saturation, lighter by variant; three decimals.
    const double h6 = hue * 6;
    // The row is below the catalogue size, so h6 stays below 6 and the sector is a valid index
    // from 0 to 5. Row 3 of ten gives h6 = 1.8, sector 1 and f = 0.8; with variant 0 that is the
    // green (0.16, 0.8, 0).
    const int sector = static_cast<int>(h6);
    const double f = h6 - sector;
    // Brightness runs 0.8, 0.9, 1.0 over the three variants; a fourth would go past 1.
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
// Anchors and pivot all sit at the middle, so x and y are offsets from the parent's centre.
Json Centred(double width, double height, double x = 0, double y = 0) {
    return Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {x, y}, {width, height});
}
// The size is relative to the stretched anchors, so an inset of 3 becomes -6 on each axis, 3 for
// each side. Subtracting from 0.0 rather than negating keeps an inset of 0 from being written as
// -0.0.
Json Stretched(double inset) { return Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0.0 - 2 * inset, 0.0 - 2 * inset}); }

// The boss's world-space health bar: child 0 carries the slider, whose fill is the red bar.
Json HealthBar(const BossLook& look) {
    const double health = 1;  // the fight sets the range from the boss's health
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

// The ground materials the floor switches between as the levels go by; entry 1, the stored
// default, is the floor's own.
Json GroundMaterials() {
    Json materials = Json::array();
    for (const Json& c : {Colour(0.86, 0.78, 0.55, 1), Colour(0.58, 0.78, 0.45, 1), Colour(0.55, 0.62, 0.72, 1),
                          Colour(0.80, 0.62, 0.70, 1), Colour(0.45, 0.68, 0.66, 1)})
        materials.push_back({{"color", c}});
    return {{"type", "ChangeMaterial"}, {"materialArray", materials}};
}

// LevelPrefab uses these two helpers both for the child objects and for the paths that point at
// them, giving for example "Gun Points/Point 1". The group name holds only the weapon type, so a
// level needs at most one group per type for its paths to stay distinct.
std::string GroupName(const SpawnGroup& g) { return g.weapon->TypeName() + " Points"; }
std::string PointName(std::size_t i) { return "Point " + std::to_string(i + 1); }

}  // namespace

// Each weapon type has its own shape, and its colour (brighter for better variants), so a player
// tells the pickups apart at a glance.
const char* PickupMesh(std::size_t row) {
    // Entries follow the catalogue's row order, so moving a row there means moving its mesh here.
    // Meshes repeat: Gun, Pistol and Time Bomb are all boxes and differ by colour alone.
    static const char* const kMeshes[] = {"Box", "Capsule", "Cylinder", "Sphere", "Sphere",
                                          "Box", "Cylinder", "Capsule", "Cylinder", "Box"};
    // The remainder keeps the index in range if the catalogue outgrows this list; an eleventh row
    // would start again at Box.
    return kMeshes[row % (sizeof kMeshes / sizeof kMeshes[0])];
}

Json PickupPrefab(const WeaponDesign& weapon, int variant) {
    // The index comes from the address, so the weapon must be a reference into Catalogue() itself.
    // With a copy the subtraction has no defined result.
    const std::size_t row = static_cast<std::size_t>(&weapon - Catalogue().data());
    Json j;
    j["name"] = weapon.TypeName() + "_" + std::to_string(variant);
    // The same tag string is written to the registry and to the level's spawn groups.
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

Json LevelSpawnerToolFile() {
    // One trail for every missile; the missile itself keeps its pickup's shape and colour.
    Json trail = {{"name", "Trail"},
                  {"components", Json::array({{{"type", "ParticleEffect"},
                                               {"playOnAwake", true},
                                               {"looping", true},
                                               {"duration", 1.0},
                                               {"lifetime", 0.3},
                                               {"rate", 20.0},
                                               {"speed", 0.5},
                                               {"size", 0.15},
                                               {"color", Colour(1.0, 0.95, 0.8, 1)}}})}};
    Json homing;
    homing["m_searchRange"] = kMissileSearchRange;
    homing["m_searchAngle"] = kMissileSearchAngle;
    // Once acquired, the boss stays the target: the missile turns to face +x after every steering
    // step, so a range test on its facing would drop the boss straight away.
    homing["m_canLooseTarget"] = false;

    Json tmpl;
    tmpl["layer"] = "Projectile";  // missiles pass through one another (the game sets the matrix)
    // Thin and along the flight, so that a missile leaving a low spawn point clears the floor.
    tmpl["capsuleCollider"] = {{"radius", 0.2}, {"height", 0.8}, {"direction", 2}};
    tmpl["homing"] = homing;
    tmpl["launch"] = {{"type", "ProjectileLaunch"}, {"speed", kMissileSpeed}};

    Json j;
    j["trail"] = trail;
    j["hitPrefab"] = "";  // no hit effect: a hit also makes the boss flinch, which the fights aren't tuned for
    j["missileTemplate"] = tmpl;
    return j;
}

Json WeaponRegistryPrefab() {
    Json weapons = Json::array();
    for (const WeaponDesign& w : Catalogue()) {
        Json pickups = Json::array();
        Json sprites = Json::array();
        for (int v = 0; v < kVariants; ++v) {
            pickups.push_back({{"weaponPrefab", w.PickupAsset(v)}, {"damage", w.damage[static_cast<std::size_t>(v)]}});
            sprites.push_back(w.SpriteAsset(v));
        }
        Json record;
        record["weaponName"] = w.weaponName;
        record["soundState"] = w.soundState;
        record["type"] = w.TypeName();
        record["weaponLevelPrefab"] = pickups;
        record["projectiles"] = Json::array();  // levelspawner assigns the missiles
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

Json LevelSketch(const LevelDesign& level) {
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
                                                     {"material", {{"color", Colour(0.58, 0.78, 0.45, 1)}}}},
                                                    GroundMaterials()})}});
    // The markers: the weapon's variant-0 pickup where each of its pickups spawns.
    for (const SpawnGroup& g : level.groups) {
        Json points = Json::array();
        for (std::size_t i = 0; i < g.points.size(); ++i)
            points.push_back({{"name", PointName(i)},
                              {"prefab", g.weapon->PickupAsset(0)},
                              {"position", {Metres(g.points[i].x), Metres(kPickupHeightCm), Metres(g.points[i].z)}}});
        children.push_back({{"name", GroupName(g)}, {"children", points}});
    }
    // Filled by levelspawner from the markers.
    Json container;
    container["type"] = "LevelContainer";
    container["weaponsInlevel"] = Json::array();
    container["bossHealth"] = 0.0;
    container["numberOfObjects"] = 0;
    container["weaponPositions"] = Json::array();

    Json j;
    j["name"] = "Level " + std::to_string(level.number);
    j["components"] = Json::array({container});
    j["children"] = children;
    return j;
}

Json BossPrefab(const BossLook& look) {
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
    controller["bossHealth"] = 0.0;  // levelspawner copies in the level's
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
    j["children"] = Json::array({{{"name", "Model"}, {"children", parts}}, aim, HealthBar(look)});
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
        for (int v = 0; v < kVariants; ++v) assets.emplace_back(w.PickupAsset(v), PickupPrefab(w, v));
    assets.emplace_back(kWeaponButtonAsset, WeaponButtonPrefab());
    assets.emplace_back("Services/WeaponManager", WeaponRegistryPrefab());
    assets.emplace_back(kLevelSpawnerToolAsset, LevelSpawnerToolFile());
    for (int n = 1; n <= kLevelCount; ++n) assets.emplace_back("Sketches/Level " + std::to_string(n), LevelSketch(DesignLevel(n)));
    assets.emplace_back(kBossControllerAsset, BossAnimatorController());
    for (int n = 1; n <= kLevelCount; ++n)
        assets.emplace_back("Bosses/Boss_" + std::to_string(n), BossPrefab(DesignBoss(n)));
    return assets;
}

std::string WriteAssets(const std::string& contentDir, const std::vector<Asset>& assets) {
    for (const auto& [path, doc] : assets)
        if (std::string error = levelspawner::WriteAssetFile((fs::path(contentDir) / (path + ".json")).string(), doc);
            !error.empty())
            return error;
    return {};
}

}  // namespace levelgen
