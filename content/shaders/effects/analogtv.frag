#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// A television set: barrel distortion, scanlines, noise, optional grey picture.
uniform float _Amount;
uniform float _Distortion;
uniform float _CubicDistortion;
uniform float _Scale;
uniform float _NoiseIntensity;
uniform float _ScanlinesIntensity;
uniform float _ScanlinesCount;
uniform float _ScanlinesOffset;
uniform float _Vertical;
uniform float _Grayscale;
uniform vec4 _Time;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec2 d = vUV - 0.5;
  float r2 = dot(d, d);
  float f = 1.0 + r2 * (_Distortion + _CubicDistortion * sqrt(r2));
  vec2 uv = f * _Scale * d + 0.5;
  vec4 src = texture(_MainTex, vUV);
  vec3 col = (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) ? vec3(0.0) : texture(_MainTex, uv).rgb;
  float n = hash(uv * 1000.0 + _Time.y);
  col += (n - 0.5) * _NoiseIntensity * 0.5;
  float line = sin(((_Vertical > 0.5 ? uv.x : uv.y) + _ScanlinesOffset) * _ScanlinesCount * 3.14159265);
  col *= 1.0 - _ScanlinesIntensity * 0.5 * (1.0 - line * line);
  if (_Grayscale > 0.5) col = vec3(dot(col, vec3(0.299, 0.587, 0.114)));
  fragColor = vec4(mix(src.rgb, clamp(col, 0.0, 1.0), clamp(_Amount, 0.0, 1.0)), src.a);
}
