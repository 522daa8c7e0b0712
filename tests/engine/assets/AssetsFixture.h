/*
 * Gives each asset test its own world and its own content directory, so files, objects and
 * registered classes aren't carried from one test to the next. A test writes JSON with Write,
 * builds an engine::Assets over m_world and m_dir, and loads by path. The loader reaches the
 * members of Everything, Record and Variant through their Fields methods, so a member is loadable
 * only under the key given there.
 */
#pragma once
// Components of every field kind and a fixture with its own content directory, shared by the
// asset tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace assets_test {
namespace fs = std::filesystem;

// The gap before 7 makes shockGun's value differ from its place in the list, so a loader that
// stored the position, 2, would be caught.
enum class Kind { Gun = 0, Shotgun = 1, shockGun = 7 };

struct Variant {
    engine::PrefabRef asset;
    float damage = 0;
    void Fields(engine::FieldVisitor& v) {
        engine::Field(v, "asset", asset);
        engine::Field(v, "damage", damage);
    }
};

struct Record {
    Kind type = Kind::Gun;
    std::string tag;
    std::vector<Variant> variants;
    std::array<int, 2> slots{};
    void Fields(engine::FieldVisitor& v) {
        engine::Field(v, "type", type);
        engine::Field(v, "tag", tag);
        engine::Field(v, "variants", variants);
        engine::Field(v, "slots", slots);
    }
};

}  // namespace assets_test

// The specialization has to stand outside assets_test, which is why that namespace is closed and
// reopened around it. A new enumerator needs an entry here with the same number.
template <>
struct engine::EnumTraits<assets_test::Kind> {
    static constexpr engine::EnumName names[] = {{"Gun", 0}, {"Shotgun", 1}, {"shockGun", 7}};
};

namespace assets_test {

struct Label : engine::Component {
    QM_COMPONENT(Label)
public:
    std::string text;
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "text", text); }
    void Methods(engine::MethodVisitor& m) override { m.Method("Show", [] {}); }
};

struct Everything : engine::Component {
    QM_COMPONENT(Everything)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string text;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 v4{0};
    engine::Color color;
    engine::Curve curve;
    Kind kind = Kind::Gun;
    std::vector<int> numbers;
    std::vector<Record> records;
    engine::SpriteRef sprite;
    engine::Ref<engine::Object> target;
    engine::Ref<Label> label;
    engine::Event onDone;
    float health = 0;  // bounded: 0 to 1000
    int lives = 0;     // bounded: 0 to 9

    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "flag", flag);
        engine::Field(v, "count", count);
        engine::Field(v, "speed", speed);
        engine::Field(v, "precise", precise);
        engine::Field(v, "text", text);
        engine::Field(v, "v2", v2);
        engine::Field(v, "v3", v3);
        engine::Field(v, "v4", v4);
        engine::Field(v, "color", color);
        engine::Field(v, "curve", curve);
        engine::Field(v, "kind", kind);
        engine::Field(v, "numbers", numbers);
        engine::Field(v, "records", records);
        engine::Field(v, "sprite", sprite);
        engine::Field(v, "target", target);
        engine::Field(v, "label", label);
        engine::Field(v, "onDone", onDone);
        // Both ends are allowed values: 0 and 1000 load, while -1 and 1000.5 are refused.
        engine::Field(v, "health", health, {0, 1000});
        engine::Field(v, "lives", lives, {0, 9});
    }
};

class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name
        // separates tests within one process.
        m_dir = fs::temp_directory_path() / ("qm-assets-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a directory of the same name behind.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Sprites");
        std::ofstream(m_dir / "Sprites" / "Skin.png") << "png";
        Write("Weapons/Gun", R"({"name": "Gun"})");
        m_world.registry().Register<Label>();
        m_world.registry().Register<Everything>();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The path has no extension and may hold folders: "UI/Button" becomes UI/Button.json. Writing
    // a path again replaces the file.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((m_dir / path).parent_path());
        std::ofstream(m_dir / (path + ".json")) << text;
    }

    engine::World m_world;
    fs::path m_dir;
};

}  // namespace assets_test
