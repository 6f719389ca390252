#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/JsonRecord.h"

struct InnerClass {
    int innerId = 0;
    std::string option;
};
platform::OrderedJson ToJson(const InnerClass& r);
void FromJson(const platform::JsonReader& in, InnerClass& r);

struct TestJson {
    int id = 0;
    std::vector<InnerClass> innerClasses;
};
platform::OrderedJson ToJson(const TestJson& r);
void FromJson(const platform::JsonReader& in, TestJson& r);

// A check of the record JSON form, at start: writes a sample record into `jsonString`
// (`isToJson`), or reads `jsonString` into `tj`. Text that is not JSON is logged and leaves `tj`
// as it was.
class JsonTester : public engine::Component {
public:
    std::string jsonString = R"({"id":7,"innerClasses":[{"innerId":0,"option":"sample"}]})";
    TestJson tj;
    bool isToJson = false;

    void Start() override;
};
