#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Film grain: a hashed pattern that changes every frame.
uniform float _Intensity;
uniform float _GrainSize;
uniform float _Colored;
uniform vec4 _Time;
uniform vec4 _MainTex_TexelSize;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 c = texture(_MainTex, vUV);
  vec2 cell = floor(vUV * _MainTex_TexelSize.zw / max(_GrainSize, 1.0));
  float t = floor(_Time.y * 60.0);
  vec3 n = _Colored > 0.5 ? vec3(hash(cell + t), hash(cell + t + 17.0), hash(cell + t + 43.0)) : vec3(hash(cell + t));
  fragColor = vec4(clamp(c.rgb + (n - 0.5) * _Intensity, 0.0, 1.0), c.a);
}
