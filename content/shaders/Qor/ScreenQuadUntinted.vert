#version 330 core
// World-space mesh vertices: position and UV (the vertex colours are white here and not read).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;

uniform mat4 _ViewProj;
uniform vec4 _MainTex_ST;

out vec2 vUV;

void main() {
  gl_Position = _ViewProj * vec4(aPosition, 1.0);
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
}
