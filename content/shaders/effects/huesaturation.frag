#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Master hue in degrees, saturation and value in -100..100.
uniform float _Hue;
uniform float _Saturation;
uniform float _Value;
vec3 rgb2hsv(vec3 c) {
  vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}
vec3 hsv2rgb(vec3 c) {
  vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
  return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}
void main() {
  vec4 c = texture(_MainTex, vUV);
  vec3 hsv = rgb2hsv(c.rgb);
  hsv.x = fract(hsv.x + _Hue / 360.0);
  hsv.y = clamp(hsv.y * (1.0 + _Saturation / 100.0), 0.0, 1.0);
  hsv.z = clamp(hsv.z * (1.0 + _Value / 100.0), 0.0, 1.0);
  fragColor = vec4(hsv2rgb(hsv), c.a);
}
