// Copies of the core shaders in content/shaders, used when a content folder lacks them (tests and
// tools that point at their own folders), so sprites and blits still draw and nothing is logged.
#include <map>
#include <string>
#include <utility>

namespace engine::render {

namespace {

const char* kSpriteVert = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 _ViewProj;
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = _ViewProj * vec4(aPosition, 1.0);
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor;
}
)";

const char* kSpriteFrag = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _AmbientLight;
uniform vec4 _LightColor;
uniform float _Lit;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  if (_Lit > 0.5) c.rgb *= _AmbientLight.rgb + _LightColor.rgb;
  fragColor = c;
}
)";

const char* kUnlitFrag = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color * vColor; }
)";

const char* kFullscreenVert = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
void main() {
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
  vUV = aUV;
}
)";

const char* kBlitFrag = R"(#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV); }
)";

}  // namespace

/// Vertex and fragment source of a built-in shader; false for other names.
bool BuiltinShaderSource(const std::string& name, std::string& vert, std::string& frag) {
  static const std::map<std::string, std::pair<const char*, const char*>> kBuiltins = {
      {"sprite", {kSpriteVert, kSpriteFrag}},
      {"unlit", {kSpriteVert, kUnlitFrag}},
      {"blit", {kFullscreenVert, kBlitFrag}},
  };
  auto it = kBuiltins.find(name);
  if (it == kBuiltins.end()) return false;
  vert = it->second.first;
  frag = it->second.second;
  return true;
}

}  // namespace engine::render
