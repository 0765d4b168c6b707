#pragma once
// One scene-wide instance of a manager, reached through T::Instance(). The scene's own instance
// is found by search; when the scene has none, one is created on a new object that survives
// scene loads. After the application quits, Instance() returns nullptr with a warning.

#include <mutex>
#include <string>

#include "platform/core/Engine.h"

template <class T>
class Singleton : public orbit::Component {
public:
    // Use the result at once; never keep it in a field.
    static T* Instance() {
        if (m_ShuttingDown) {
            orbit::Log::Warning(std::string("[Singleton] Instance '") + T::StaticTypeName +
                                "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
        if (!m_Instance)
            m_Instance = orbit::FindObjectOfType<T>();
        if (!m_Instance) {
            orbit::GameObject* go =
                orbit::GameObject::Create(std::string(T::StaticTypeName) + " (Singleton)");
            orbit::DontDestroyOnLoad(go);
            m_Instance = go->AddComponent<T>();
        }
        return m_Instance.get();
    }

    void OnApplicationQuit() override { m_ShuttingDown = true; }

    // The quit flag is never cleared while the game runs; tests that quit and go on need it.
    static void ResetShutdownForTests() { m_ShuttingDown = false; }

protected:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline orbit::Ref<T> m_Instance;
};
