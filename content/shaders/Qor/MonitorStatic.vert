#version 330 core
// World-space sprite and mesh vertices: position, UV, vertex colour.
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
